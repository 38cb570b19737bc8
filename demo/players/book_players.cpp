#include "books/reader/hot_effect_panel.h"
#include "books/reader/new_picture_manager.h"
#include "demo/players/players.h"
#include "engine/scene/clock.h"
#include "ui/exit_panel.h"

namespace tumbo::demo {
namespace {

constexpr Vec2 kSwipe{-700, 0};

bool Arrived(const NewPictureManager& reader, int page) {
  return reader.index == page && !reader.isPageFlipping && reader.everyPageSkeIsLoad.contains(page) &&
         reader.everyPageSkeIsLoad.at(page);
}

Handle<Node> HotSpot(const NewPictureManager& reader, int page, int hot) {
  return reader.pages.at(page)->Find("c_action_animation" + std::to_string(hot + 1) + "_SkeletonData");
}

// A child listens to the first page and touches its frog, swipes on, opens the fish's picture and closes it, lets the
// book read on, turns back once, and leaves by the return button at the end.
Routine PlayNewPictureBook(Turn) {
  const auto reader = co_await See<NewPictureManager>("the reader");
  co_await WaitFor("the first page", [&] { return reader->loadSucc && Arrived(*reader, 0); });
  Snapshot("first page");
  co_await RealSeconds(1.5f);
  co_await Tap(HotSpot(*reader, 0, 0));
  co_await RealSeconds(1);
  co_await DragBy(reader->pages.at(0), kSwipe);
  co_await WaitFor("the page to curl", [&] { return reader->isPageFlipping || reader->index == 1; });
  if (reader->isPageFlipping) {
    co_await Seconds(0.2f);
    Snapshot("mid-curl");
  }
  co_await WaitFor("the second page", [&] { return Arrived(*reader, 1); });
  const int pages = std::ssize(reader->pages);
  if (pages > 1 && HotSpot(*reader, 1, 1)) {
    co_await RealSeconds(1.2f);
    co_await Tap(HotSpot(*reader, 1, 1));
    co_await WaitFor("the effect panel", [&] { return reader->showIsOpen; });
    co_await RealSeconds(1);
    Snapshot("effect panel");
    co_await Tap(reader->showHotEffect->close->node());
  }
  // Touching a hot spot stops the book reading on by itself, so the child swipes on.
  while (reader->index < pages - 1 && !reader->gameOver) {
    const int next = reader->index + 1;
    co_await RealSeconds(1.5f);
    if (reader->showIsOpen || reader->isPageFlipping) continue;
    co_await DragBy(reader->pages.at(reader->index), kSwipe);
    co_await WaitFor("the next page", [&] { return reader->index >= next && Arrived(*reader, reader->index); });
  }
  if (!reader->gameOver) {
    co_await RealSeconds(1.5f);
    Snapshot("last page");
    co_await Tap(reader->returnBtn->node());
    co_await WaitFor("the exit dialog", [] { return Get<Clock>().timeScale == 0; });
    co_await Tap(ExitPanel::Instance()->confirmBtn->node());
  }
}

}  // namespace

void AddBookPlayers(Players& players) { players.push_back({"NewPictureBook", PlayNewPictureBook}); }

}  // namespace tumbo::demo
