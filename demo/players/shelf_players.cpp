#include "books/shelf/older_shelf.h"
#include "books/shelf/shelf_screen.h"
#include "demo/players/players.h"
#include "ui/exit_panel.h"

namespace tumbo::demo {
namespace {

constexpr float kSwipe = 400;

// Opens the dex, looks at a read card and the next one, turns a page and closes it again.
Routine PlayDex(Handle<Node> button, Handle<BookDexPanel> dex) {
  co_await Tap(button);
  // A list that cannot be fetched is an empty dex.
  co_await WaitFor("the cards", [&] { return dex->isListed(); });
  co_await Seconds(0.5f);
  Snapshot("dex");
  if (!dex->openCards().empty()) {
    co_await Tap(dex->grid->Find(fmt::format("DexItem{}", dex->openCards().front())));
    co_await Seconds(0.3f);
    Snapshot("card");
    if (dex->showPanel->right->node().active()) co_await Tap(dex->showPanel->right->node());
    co_await Tap(dex->showPanel->close->node());
  }
  if (dex->next->node().active()) co_await Tap(dex->next->node());
  co_await Tap(dex->close->node());
}

// A book, not a place still to come, that a finger can reach.
Handle<Node> BookInView(const NewBookShelfManager& shelf) {
  if (!shelf.boardRows) return {};
  for (const auto& board : shelf.boardRows->children()) {
    for (const auto& item : board->Find("BookGroup")->children()) {
      const auto book = item->Get<NewBookItem>();
      if (book && book->bookId != 0 && book->index < books::kPlaceholdersFrom && TouchPoint(*item)) return item.get();
    }
  }
  return {};
}

// A child looks at the shelf, picks the last edition and year, swipes up to the next page, and leaves.
Routine PlayShelf(Turn) {
  const auto shelf = co_await See<NewBookShelfManager>("the shelf");
  co_await WaitFor("the books", [&] { return shelf->isBuilt(); });
  Snapshot("shelf");
  co_await Seconds(0.2f);
  if (shelf->bookDex->node().active()) co_await PlayDex(shelf->bookDex->node(), shelf->bookDexPanel);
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
  // The first time round, a book of the page in view: it downloads and opens, and its reader brings the child back.
  if (const Handle<Node> book = BookInView(*shelf); book && Main::Instance().bookID.empty()) {
    co_await Tap(book);
    co_await WaitFor("the book to open",
                     [] { return !Main::Instance().bookID.empty() && !NewBookShelfManager::Instance(); });
    co_return;
  }
  co_await Tap(shelf->close->node());
}

// A child looks at the older shelf, swipes to the next page and back, looks into the dex, and leaves.
Routine PlayOlderShelf(Turn) {
  const auto shelf = co_await See<BookShelfPanel>("the older shelf");
  co_await WaitFor("the books", [&] { return shelf->isBuilt(); });
  co_await Seconds(0.3f);
  Snapshot("older");
  if (shelf->pages() > 1) {
    co_await DragBy(shelf->scrollRect, {-kSwipe, 0});
    co_await WaitFor("the row to slide", [&] { return !shelf->raycastStatus; });
    Snapshot("next");
    co_await Tap(shelf->pre->node());
    co_await WaitFor("the row to slide back", [&] { return !shelf->raycastStatus; });
  }
  if (shelf->bookDex->node().active()) {
    co_await Tap(shelf->bookDex->node());
    co_await Seconds(0.5f);
    Snapshot("dex");
    co_await Tap(shelf->bookDexPanel->close->node());
  }
  co_await Tap(shelf->close->node());
  co_await WaitFor("the question", [] { return ExitPanel::Instance() && ExitPanel::Instance()->isShown(); });
  Snapshot("leave");
  co_await Tap(ExitPanel::Instance()->confirmBtn->node());
}

}  // namespace

void AddShelfPlayers(Players& players) {
  players.push_back({"NewBookShelf", PlayShelf});
  players.push_back({"BookShelf", PlayOlderShelf});
}

}  // namespace tumbo::demo
