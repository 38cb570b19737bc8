#include "books/shelf/shelf_screen.h"
#include "demo/players/players.h"

namespace tumbo::demo {
namespace {

constexpr float kSwipe = 400;

// A child looks at the shelf, picks the last edition and year, swipes up to the next page, and leaves.
Routine PlayShelf(Turn) {
  const auto shelf = co_await See<NewBookShelfManager>("the shelf");
  co_await WaitFor("the books", [&] { return shelf->isBuilt(); });
  Snapshot("shelf");
  const auto select = shelf->versionSelect;
  if (select->options().size() > 1) {
    co_await Tap(select->node());
    const Handle<Node> list = co_await See("VersionSelect/Dropdown List/Viewport/Content");
    Snapshot("editions");
    co_await Tap(*list->children().back());
    co_await WaitFor("the other books", [&] { return shelf->isBuilt(); });
  }
  co_await DragBy(shelf->node().Find("ShelfArea/Window"), {0, kSwipe});
  co_await WaitFor("the page to turn", [&] { return !shelf->raycastStatus; });
  Snapshot("turned");
  if (shelf->Periphery->node().active()) {
    // Over to the periphery shelf, a look at the shop, and back.
    for (const bool on : {true, false}) {
      co_await Tap(shelf->Periphery->node());
      co_await WaitFor("the shelf to change", [&] { return shelf->isBuilt() && shelf->Periphery->node().active(); });
      if (on) Snapshot("periphery");
      if (on && shelf->PeripheryShop->node().active()) co_await Tap(shelf->PeripheryShop->node());
    }
  }
  co_await Tap(shelf->copyRight->node());
  Snapshot("copyright");
  co_await Tap(shelf->copyRightPanel->Find("BG/Close"));
  co_await Tap(shelf->close->node());
}

}  // namespace

void AddShelfPlayers(Players& players) { players.push_back({"NewBookShelf", PlayShelf}); }

}  // namespace tumbo::demo
