#include <cmath>

#include "core/theme_state.h"
#include "demo/players/players.h"
#include "games/thinking/card_game.h"
#include "games/thinking/click_thinking_game.h"
#include "games/thinking/month_map.h"
#include "games/thinking/month_rules.h"
#include "games/thinking/route_game.h"
#include "games/thinking/route_map.h"
#include "games/thinking/route_rules.h"
#include "games/thinking/think_game.h"
#include "ui/alert_panel.h"
#include "ui/pause_window.h"
#include "ui/walking_map.h"

namespace tumbo::demo {
namespace {

constexpr float kLooking = 1.5f;

Routine LeaveForHome(Handle<Node> returnButton) {
  co_await Tap(returnButton);
  co_await WaitFor("the quit dialog", [] { return AlertPanel::Instance() && AlertPanel::Instance()->isShown(); });
  co_await RealSeconds(kLooking);
  co_await Tap(AlertPanel::Instance()->confirmBtn->node());
}

// Plays the level the child stands at, and goes home once it has finished one.
Routine PlayRouteMap(Turn) {
  const auto map = co_await See<LogicalThinkingList>("the route map");
  co_await RealSeconds(kLooking);
  co_await WaitFor("the end of the slide", [map] { return !map->RayCastMask->active(); });
  Snapshot("map");
  const TinkingControl* thinking = TinkingControl::Instance();
  if (thinking && thinking->Globallevel != 0) co_return co_await LeaveForHome(map->ReturnBtn->node());
  const int level = std::clamp(map->CurrentPosLevel, 1, thinking::kRouteLevels);
  // The map may open on another page than the level's, where the child has passed further than it stands.
  const auto page = [map] {
    return 1 + static_cast<int>(std::lround(-map->levelMove->position.x / thinking::kPageWidth));
  };
  while (map && page() != level) {
    co_await Tap((page() > level ? map->leftBtn : map->rightBtn)->node());
    co_await WaitFor("the page to turn", [map] { return !map || !map->RayCastMask->active(); });
  }
  if (!map) co_return;
  const int errors = Get<Script>().errorsAnswered;
  co_await Tap(map->gamelevels.at(level - 1)->node());
  // A level that is not open yet says so, and the child goes home.
  co_await WaitFor("the level to open", [map, errors] { return !map || Get<Script>().errorsAnswered > errors; });
  if (!map) co_return;
  co_await WaitFor("the window to close", [] { return !AlertPanel::Instance()->isShown(); });
  co_await LeaveForHome(map->ReturnBtn->node());
}

// Plays the level the mascot stands at, and goes home once a level has been finished or the box is reached.
Routine PlayThinkingMap(Turn) {
  const auto map = co_await See<gamelevelistMain>("the thinking map");
  co_await WaitFor("the mascot", [map] { return map->tumbo->node().activeInTree(); });
  co_await RealSeconds(kLooking);
  co_await WaitFor("the end of the walk", [map] { return !map->RayCastMask->active(); });
  Snapshot("map");
  const TinkingControl* thinking = TinkingControl::Instance();
  const bool playedOne = thinking && thinking->Globallevel != 0;
  if (playedOne || map->CurrentPosLevel > map_rules::kMaxLevel)
    co_return co_await LeaveForHome(map->btn_return->node());
  const int errors = Get<Script>().errorsAnswered;
  co_await Tap(map->levelViews.at(std::max(map->CurrentPosLevel, 1) - 1)->node());
  // A level that is not open yet says so, and the child goes home.
  co_await WaitFor("the level to open", [map, errors] { return !map || Get<Script>().errorsAnswered > errors; });
  if (!map) co_return;
  co_await WaitFor("the window to close", [] { return !AlertPanel::Instance()->isShown(); });
  co_await LeaveForHome(map->btn_return->node());
}

// Each route: the two bars that fill its gap. A child who errs first picks the bar that does not fit, once.
Routine PlayRoutes(Turn turn) {
  const auto game = co_await See<LogicalThinkingGame>("the route puzzle");
  // The bars take taps during the opening show, but a child waits for the question that comes after it.
  co_await WaitFor("the opening show", [game] {
    return !game || (game->Skeleton_openshow->data() && !game->Skeleton_openshow->node().active());
  });
  bool erred = turn.right;
  while (game) {
    const auto pick = [game](std::string_view name) -> Handle<Node> {
      for (const Handle<Button>& option : game->choicelist) {
        if (option->node().activeInTree() && option->node().name == name) return option->node();
      }
      return nullptr;
    };
    co_await WaitFor("the bars of a route", [game, pick] {
      return !game || (!game->RayCastMask->active() && !game->routeendMask->active() &&
                       !game->optionbg->node().Get<Row>()->enabled() && pick("trueoption"));
    });
    if (!game) co_return;
    if (!std::exchange(erred, true)) {
      co_await Tap(pick("falseoption"));
      co_await WaitFor("the shake", [game] { return !game || !game->RayCastMask->active(); });
      continue;
    }
    co_await Tap(pick("trueoption"));
    co_await RealSeconds(0.3f);
  }
}

// A topic: the picture that answers the question. A child who errs picks another first, once a topic.
Routine PlayTopic(Turn turn) {
  const auto game = co_await See<ThinkingGame>("the thinking topic");
  co_await WaitFor("the question", [game] { return !game || (game->isAsking() && !game->RayCastMask->active()); });
  if (!game) co_return;
  co_await RealSeconds(kLooking);
  const auto named = [game](bool right) -> Handle<Node> {
    for (const Handle<Button>& option : game->option) {
      if ((option->node().name == game->answer()) == right) return option->node();
    }
    return nullptr;
  };
  if (!turn.right && named(false)) {
    co_await Tap(named(false));
    co_await WaitFor("the question again",
                     [game] { return !game || (game->isAsking() && !game->RayCastMask->active()); });
    if (!game) co_return;
  }
  co_await Tap(named(true));
}

// The cards of the page that still take a pick, with the entries they show.
std::vector<std::pair<Handle<ThinkV2Card>, const model::ThinkConnectList*>> OpenCards(const ThinkCardGameV2& game) {
  std::vector<std::pair<Handle<ThinkV2Card>, const model::ThinkConnectList*>> open;
  if (game.LevelOver()) return open;
  const auto& entries = game.totalpage().connectList;
  for (size_t i = 0; i < game.choicelist.size() && i < entries.size(); ++i) {
    const Handle<ThinkV2Card>& card = game.choicelist[i];
    if (card && card->button->interactable && card->node().scale.x > 0) open.emplace_back(card, &entries[i]);
  }
  return open;
}

// Whether a found card shows its star.
bool ShowsAStar(const ThinkCardGameV2& game) {
  return std::ranges::any_of(game.choicelist,
                             [](const auto& card) { return card && card->Right_star->node().active(); });
}

// Memory: a card that answers the question, one at a time. Pair: two cards of one pair. A child who errs turns a
// wrong card, or two of different pairs, once, on the last page.
Routine PlayCards(Turn turn) {
  const Handle<ThinkV2Game> shown = co_await See<ThinkV2Game>("the game of the month");
  const Handle<ThinkCardGameV2> game = dynamic_cast<ThinkCardGameV2*>(shown.get());
  if (!game) co_return;
  bool erred = turn.right, starred = false;
  int pictured = -1;
  if (game->playsFaceDown()) {
    co_await WaitFor("the faces", [game] {
      return !game || (!game->choicelist.empty() && std::ranges::all_of(game->choicelist, [](const auto& card) {
        return card && card->node().scale.x >= 1;
      }));
    });
    Snapshot("faces");
  }
  while (game) {
    co_await WaitFor("cards to pick", [game] {
      return !game || game->LevelOver() || (game->isChoosing() && !OpenCards(*game).empty());
    });
    if (!game || game->LevelOver()) co_return;
    // The first two pages: four cards, then six.
    if (game->questotalnum != pictured && game->questotalnum < 2) {
      pictured = game->questotalnum;
      Snapshot("cards");
    }
    co_await RealSeconds(0.3f);
    const bool err = !erred && game->questotalnum == thinking::kMonthGamePages - 1;
    erred = erred || err;
    const auto open = OpenCards(*game);
    const auto pick = [&open](auto wanted) -> Handle<Node> {
      for (const auto& [card, entry] : open) {
        if (wanted(*entry)) return card->node();
      }
      return nullptr;
    };
    if (game->judgesPairs()) {
      const auto& [one, entry] = open.front();
      const Handle<Node> second = pick([&, err](const model::ThinkConnectList& other) {
        return &other != entry && (other.connectNum == entry->connectNum) != err;
      });
      co_await Tap(one->node());
      co_await WaitFor("the second pick", [game] { return !game || game->isChoosing(); });
      if (!game) co_return;
      co_await Tap(second ? second : open.back().first->node());
    } else {
      const Handle<Node> card = pick([err](const model::ThinkConnectList& entry) { return entry.isTransition != err; });
      co_await Tap(card ? card : open.front().first->node());
    }
    if (!err && !std::exchange(starred, true)) {
      co_await WaitFor("the star", [game] { return !game || ShowsAStar(*game); });
      co_await RealSeconds(0.4f);
      Snapshot("found");
    }
    co_await RealSeconds(0.3f);
  }
}

// The first sub-level on the map that is open and not yet finished.
// The first open sub-level, and the page of its month.
std::pair<Handle<Node>, int> OpenSubLevel(const ThinkingGameListV2& map) {
  constexpr int kMonthsAPage = 2;
  for (const auto& month : map.nodes) {
    const auto open = std::ranges::find(month->lockstates, std::string(thinking::kOpen));
    if (open != month->lockstates.end()) {
      return {month->buttons.at(open - month->lockstates.begin())->node(), month->levelindex / kMonthsAPage + 1};
    }
  }
  return {nullptr, 0};
}

// Looks through the months a page at a time, down to the last page and up again, and plays the first open
// sub-level. Back from it, or told that its question is not out yet, the child goes home.
Routine PlayMonthMap(Turn) {
  const auto map = co_await See<ThinkingGameListV2>("the map of months");
  const auto settled = [map] { return !map || (!map->raycastStatus && map->next->node().activeInTree()); };
  co_await WaitFor("the first page", settled);
  co_await RealSeconds(kLooking);
  Snapshot("map");
  if (Main::Instance().gameEndTime != 0) co_return co_await LeaveForHome(map->btn_return->node());
  while (TinkingV2Control::Instance().curr_page < ThinkingGameListV2::page) {
    co_await Tap(map->next->node());
    co_await WaitFor("the next page", [map] { return !map->raycastStatus; });
  }
  Snapshot("last page");
  while (TinkingV2Control::Instance().curr_page > 1) {
    co_await Tap(map->pre->node());
    co_await WaitFor("the page before", [map] { return !map->raycastStatus; });
  }
  co_await RealSeconds(kLooking);
  const auto [level, itsPage] = OpenSubLevel(*map);
  if (!level) co_return co_await LeaveForHome(map->btn_return->node());
  // A month that the service's list marks open further down is on a later page.
  while (TinkingV2Control::Instance().curr_page < itsPage) {
    co_await Tap(map->next->node());
    co_await WaitFor("the next page", [map] { return !map->raycastStatus; });
  }
  const int errors = Get<Script>().errorsAnswered;
  co_await Tap(level);
  // An open sub-level whose question the service's list lacks says the month is not out yet, and the map stays.
  co_await WaitFor("the level to open", [map, errors] { return !map || Get<Script>().errorsAnswered > errors; });
  if (!map) co_return;
  co_await WaitFor("the window to close", [] { return !AlertPanel::Instance()->isShown(); });
  co_await LeaveForHome(map->btn_return->node());
}

// Each page: the pictures of the first answer group, or of the group that a first pick chose. A child who errs taps
// a picture of no group once, on the last page. On a page that has no answer group, any tap meets the error dialog.
// The scene's other games have players of their own.
Routine PlayClickThinking(Turn turn) {
  const auto shown = co_await See<ThinkV2Game>("a thinking game");
  const Handle<ClickThinkingGameV2> game = dynamic_cast<ClickThinkingGameV2*>(shown.get());
  if (!game) co_return;
  bool erred = turn.right;
  const auto shownSlot = [game]() -> Handle<Node> {
    for (const Handle<Button>& slot : game->optionlist) {
      if (slot->node().activeInTree()) return slot->node();
    }
    return nullptr;
  };
  const auto open = [game, shownSlot] {
    return !game || game->LevelOver() ||
           ((!game->optionshowkeylist.empty() || shownSlot()) && !game->RayCastMask->active() &&
            !game->openshowMask->active() && !game->isclickend);
  };
  const auto slotOf = [game](auto wanted) -> Handle<Node> {
    const auto& options = game->totalpage().optionPicList;
    for (size_t slot = 0; slot < game->optionlist.size() && slot < options.size(); ++slot) {
      const Node& node = game->optionlist[slot]->node();
      if (node.activeInTree() && wanted(options[slot].key)) return game->optionlist[slot]->node();
    }
    return nullptr;
  };
  while (game && !game->LevelOver()) {
    co_await WaitFor("an open page", open);
    if (!game || game->LevelOver()) co_return;
    if (game->optionshowkeylist.empty()) co_return co_await Tap(shownSlot());
    if (game->trueindex == 1) Snapshot("a right pick");
    const auto& groups = game->optionshowkeylist;
    const auto& picked = game->choiceanswerKey;
    const auto inGroup = [&groups](int key) {
      return std::ranges::any_of(groups, [key](const auto& group) { return std::ranges::count(group, key) > 0; });
    };
    if (!erred && game->questotalnum == thinking::kMonthGamePages - 1) {
      erred = true;
      const Handle<Node> stray = slotOf([&inGroup](int key) { return !inGroup(key); });
      if (!stray) continue;
      co_await Tap(stray);
      co_await WaitFor("the shake", open);
      continue;
    }
    const auto group = std::ranges::find_if(groups, [&picked](const auto& keys) {
      return std::ranges::all_of(picked, [&keys](int key) { return std::ranges::count(keys, key) > 0; });
    });
    if (group == groups.end()) co_return;
    const std::vector<int> keys = *group;
    const Handle<Node> slot = slotOf([&keys, &picked](int key) {
      return std::ranges::count(keys, key) > 0 && std::ranges::count(picked, key) == 0;
    });
    // A page that lacks the picture is one for the error dialog, which the parent answers.
    if (!slot) co_return;
    co_await Tap(slot);
    co_await RealSeconds(0.3f);
  }
}

}  // namespace

void AddThinkingPlayers(Players& players) {
  players.push_back({"LogicalThinkingList", PlayRouteMap});
  players.push_back({"LogicalThinkingGame", PlayRoutes});
  players.push_back({"ThinkingGame", PlayTopic});
  players.push_back({kThinkingMap.scene, PlayThinkingMap});
  players.push_back({"ThinkingGameListV2", PlayMonthMap});
  players.push_back({"ThinkingGameV2", PlayClickThinking});
  players.push_back({"ThinkingGameV2", PlayCards});
}

}  // namespace tumbo::demo
