/*
 * Plays five scenes worked by touch. The card and line games are solved from the keys their items
 * carry: sorting by key lines up what belongs together. The story and the long press instead
 * repeat one gesture, and the video gets a fixed series of taps.
 */
#include "demo/players/players.h"
#include "games/drag/flop_game.h"
#include "games/drag/line_game.h"
#include "games/drag/long_press.h"
#include "games/drag/main_video.h"
#include "ui/tap_story.h"

namespace tumbo::demo {
namespace {

// A child who errs misses once, and then finds the pairs after all.
Routine PlayFlop(Turn turn) {
  const auto game = co_await See<FlopTapGameController>("the cards");
  // A copy, so that sorting and adding cards here leaves the game's own order alone.
  auto cards = game->cardBtns;
  co_await WaitFor("the cards to turn over", [&] { return !cards.front()->isFaceUp(); });
  co_await RealSeconds(0.5);
  std::ranges::sort(cards, {}, [](const auto& card) { return card->key; });
  // Keys 1, 1, 2, 2 become 1, 2, 1, 1, 2, 2: the first two taps miss, and the pairs after them
  // stay whole. With a single pair both added cards match, and nothing is missed.
  if (!turn.right) cards.insert(cards.begin(), {cards.front(), cards.back()});
  for (size_t i = 0; i < cards.size(); i += 2) {
    co_await Tap(cards[i]->node());
    co_await Tap(cards[i + 1]->node());
    co_await RealSeconds(1.3);
    if (i == 0) Snapshot("compared");
  }
}

Routine PlayLine(Turn turn) {
  const auto game = co_await See<LineGameController>("the line game");
  co_await WaitFor("the items", [&] { return !game->items[kUp].empty(); });
  auto [ups, downs] = game->items;
  std::ranges::sort(ups, {}, &LineGameController::Item::key);
  std::ranges::sort(downs, {}, &LineGameController::Item::key);
  // With keys 1, 2, 3 on both sides, 1 is joined to 2 and 2 to 1, while 3 still finds its partner.
  // This needs at least two items below.
  if (!turn.right) std::swap(downs[0], downs[1]);
  for (size_t i = 0; i < ups.size(); ++i) {
    co_await Tap(ups[i].root);
    if (i + 1 == ups.size()) Snapshot("joining");
    co_await Tap(downs[i].root);
  }
  if (game->confirmButton->isLive()) co_await Tap(game->confirmButton->node());
}

Routine PlayClick(Turn) {
  constexpr float kListening = 2.5f;
  const auto story = co_await See<TapStory>("the story");
  // A story without animations never starts, and leaves only its way out.
  if (story->node().Get<SkeletonView>()->data()->animations.empty()) co_return co_await LeaveTheEmptyQuestion();
  // Nothing in the loop ends it: it answers each request for a tap until the scene closes and
  // stops the player.
  while (true) {
    co_await WaitFor("the story to ask for a tap", [&] { return story->awaitsTap(); });
    co_await RealSeconds(kListening);
    Snapshot("asking");
    co_await Tap(story->node());
  }
}

// Lets go now and then, as toddlers do.
Routine PlayLongPress(Turn) {
  constexpr float kListening = 3, kHolding = 3.5f, kResting = 1.5f;
  const auto figure = co_await See<LongPressHandle>("the figure");
  co_await RealSeconds(kListening);
  // The end is looked for only between holds, so a hold under way runs its full 3.5 seconds.
  while (!figure->spineEnd) {
    co_await Hold(figure->node(), kHolding);
    Snapshot("released");
    co_await RealSeconds(kResting);
  }
}

// Looks at the controls, puts them away, and watches.
Routine PlayVideo(Turn) {
  const auto screen = co_await See<MainVideo>("the video");
  const Vec2 corner = ScreenSize() * 0.8f;
  co_await RealSeconds(2);
  co_await TapAt(corner);
  co_await Tap(screen->btn_play->node());
  Snapshot("paused");
  co_await TapAt(corner);
}

}  // namespace

void AddTapPlayers(Players& players) {
  players.insert(players.end(), {{"FlopGame", PlayFlop},
                                 {"LineGame", PlayLine},
                                 {"ClickGame", PlayClick},
                                 {"LongPressGame", PlayLongPress},
                                 {"VideoDemo", PlayVideo}});
}

}  // namespace tumbo::demo
