#include "books/reader/hot_effect_panel.h"
#include "books/reader/new_picture_manager.h"
#include "books/reader/page_banner.h"
#include "books/reader/picture_end.h"
#include "books/reader/picture_manager.h"
#include "demo/players/players.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "engine/skeleton/skeleton_view.h"
#include "ui/exit_panel.h"

namespace tumbo::demo {
namespace {

constexpr Vec2 kSwipe{-700, 0};

bool Arrived(const NewPictureManager& reader, int page) {
  return reader.index == page && !reader.isPageFlipping && reader.everyPageSkeIsLoad.contains(page) &&
         reader.everyPageSkeIsLoad.at(page);
}

// Longer than any page of the demo books takes to read itself and turn.
constexpr double kLongestPause = 30;

// A hot spot whose animation its bundle lacked stands empty on the page and takes no touch, so the child finds none.
Handle<Node> HotSpot(const NewPictureManager& reader, int page, int hot) {
  Node* spot = reader.pages.at(page)->Find("c_action_animation" + std::to_string(hot + 1) + "_SkeletonData");
  const auto* view = spot ? spot->Get<SkeletonView>() : nullptr;
  return view && view->data() ? Handle<Node>(*spot) : Handle<Node>();
}

// The reader follows the finger itself, wherever on the page it goes down, even on a page whose pictures take no
// touches there.
Routine SwipeOn(const Node& page) {
  const Vec2 middle = CenterOf(page);
  co_await Stroke({middle, middle + kSwipe * 0.5f, middle + kSwipe});
}

// A swipe a little longer than the shortest that turns, which lets go as the page starts to curl.
Routine ShortSwipeOn(const Node& page) {
  const Vec2 middle = CenterOf(page);
  co_await Stroke({middle, middle + kSwipe * 0.4f}, 0);
}

// The page's hot spot that opens its picture, if it has one.
Handle<Node> PictureSpot(const NewPictureManager& reader, int page) {
  const PageSource source = reader.everyPageSourceList.Find(page);
  if (!source || page >= std::ssize(reader.pages)) return {};
  for (const auto& [hot, kind] : source->hotEffects) {
    if (kind == "2") return HotSpot(reader, page, hot);
  }
  return {};
}

// A child listens to the first page and touches its frog if it has one, swipes on, opens the fish's picture and closes
// it, swipes on to the last page, and lets the end panel lead on.
Routine PlayNewPictureBook(Turn) {
  const auto reader = co_await See<NewPictureManager>("the reader");
  // A book that cannot be read ends in the dialog that offers only the way out, which a parent takes.
  const auto failed = [] {
    const auto panel = ExitPanel::Instance();
    return panel && panel->isShown() && !panel->cancelBtn->node().active();
  };
  co_await WaitFor("the first page", [&] { return failed() || (reader->loadSucc && Arrived(*reader, 0)); });
  if (failed()) {
    co_await RealSeconds(1.2f);
    LogWarning("the error dialog says {}", ExitPanel::Instance()->quitTtext->text);
    co_await Tap(ExitPanel::Instance()->confirmBtn->node());
    co_return;
  }
  Snapshot("first page");
  co_await RealSeconds(1.5f);
  // A page may have nothing to touch but its picture.
  if (const auto spot = HotSpot(*reader, 0, 0)) {
    co_await Tap(spot);
    co_await RealSeconds(1);
  }
  co_await ShortSwipeOn(*reader->pages.at(0));
  co_await WaitFor("the page to curl",
                   [&] { return reader->isPageFlipping || reader->index == 1 || reader->gameOver; });
  if (reader->isPageFlipping) {
    co_await Seconds(0.15f);
    Snapshot("mid-curl");
  }
  const int pages = std::ssize(reader->pages);
  co_await WaitFor("the second page", [&] { return Arrived(*reader, 1) || reader->gameOver; });
  if (const auto picture = PictureSpot(*reader, 1)) {
    co_await RealSeconds(1.2f);
    co_await Tap(picture);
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
    co_await SwipeOn(*reader->pages.at(reader->index));
    co_await WaitFor("the next page", [&] { return reader->index >= next && Arrived(*reader, reader->index); });
  }
  // The last page reads itself and opens the end panel, whose count-down leads on. A page whose pause before turning
  // is no number, or longer than a child waits, does not turn by itself: the child swipes on.
  Get<Script>().waitingFor = "the end panel";
  while (!co_await Until([&] { return reader->gameOver; }, kLongestPause)) {
    if (!reader->showIsOpen && !reader->isPageFlipping) co_await SwipeOn(*reader->pages.at(reader->index));
  }
  const auto end = co_await See<NewPictureEnd>("the end panel");
  co_await WaitFor("the stars", [&] { return end->stage->stars.back()->node().active(); });
  co_await Seconds(0.6f);
  Snapshot("end panel");
}

bool StripArrived(const PictureManager& reader, int page) {
  return reader.loadSucc && reader.index == page && !reader.isPageFlipping && page < std::ssize(reader.pageList) &&
         reader.pageList[page] && reader.pageList[page]->left->active();
}

// A child listens to the first page of an older book, then steps through the second by hand: a swipe a line, the
// replay button, and a swipe past the last line; then lets the book read itself to its end panel.
Routine PlayPictureBook(Turn) {
  const auto reader = co_await See<PictureManager>("the reader");
  co_await WaitFor("the first line", [&] { return StripArrived(*reader, 0) || reader->gameOver; });
  co_await Seconds(0.5f);
  Snapshot("strip");
  co_await WaitFor("the second page", [&] { return StripArrived(*reader, 1) || reader->gameOver; });
  if (!reader->gameOver && reader->pages.size() > 2) {
    co_await Tap(reader->autoPlay->node());
    co_await WaitFor("the manual mode", [&] { return reader->autoModel == AutoModel::Manual; });
    const Handle<PageBanner> strip = reader->pageList[1];
    co_await RealSeconds(1.5f);
    co_await Tap(strip->replay->node());
    co_await RealSeconds(1.5f);
    Snapshot("manual");
    for (int step = 0; step < 6 && reader->index == 1; ++step) {
      const Vec2 middle = CenterOf(strip->node());
      co_await Stroke({middle, middle + kSwipe * 0.5f, middle + kSwipe});
      co_await RealSeconds(2);
    }
    co_await WaitFor("the third page", [&] { return StripArrived(*reader, 2) || reader->gameOver; });
    co_await RealSeconds(1);
    co_await Tap(reader->autoPlay->node());
  }
  co_await WaitFor("the end panel", [&] { return reader->gameOver; });
  const auto end = co_await See<NewPictureEnd>("the end panel");
  // The first end of an edition "4" book shows its collection card before the stars.
  co_await WaitFor("the card or the stars", [&] {
    return (end->dexImg->sprite() && end->dexPanel->active()) || end->stage->stars.back()->node().active();
  });
  if (!end->stage->stars.back()->node().active()) {
    co_await Seconds(1);
    Snapshot("collection card");
  }
  co_await WaitFor("the stars", [&] { return end->stage->stars.back()->node().active(); });
  co_await Seconds(0.6f);
  Snapshot("end panel");
}

}  // namespace

void AddBookPlayers(Players& players) {
  players.push_back({"NewPictureBook", PlayNewPictureBook});
  players.push_back({"PictureBook", PlayPictureBook});
}

}  // namespace tumbo::demo
