// The fixture of the letter and pinyin themes: a child on the map of the demo lessons, with helpers that read the
// theme's stored progress and the level records that reached the server.
#pragma once

#include "core/theme_state.h"
#include "engine/audio/microphone.h"
#include "engine/io/store.h"
#include "games/letter/airship_choice.h"
#include "games/letter/biscuit_game.h"
#include "tests/support/engine/media_fixtures.h"
#include "tests/support/module/lesson_test.h"
#include "ui/walking_map.h"

namespace tumbo {

class LetterTest : public LessonTest {
 protected:
  static constexpr char kRecord[] = "/commonGame/record";

  // The progress key of the demo child on the letter map.
  static std::string Key(std::string_view name) { return "u157" + std::string(name); }

  Handle<gamelevelistMain> OpenMap(std::string_view lesson = "letters-biscuits", const demo::Fields& changes = {}) {
    StartLesson(lesson, changes);
    if (!RunUntil([] { return !demo::Visible<gamelevelistMain>().empty(); })) throw std::runtime_error("no map");
    RunFrames();
    return demo::Visible<gamelevelistMain>().front();
  }

  // Waits for the first walk and the burst of the first bubble.
  void SettleMap(const Handle<gamelevelistMain>& map) {
    if (!RunUntil([map] { return map->tumbo->node().activeInTree() && !map->RayCastMask->active(); })) {
      throw std::runtime_error("the map did not settle");
    }
  }

  void Tap(Node& node) {
    if (const auto tapped = Do(demo::Tap(node)); !tapped) throw std::runtime_error(tapped.message());
  }

  std::vector<demo::Request> Records() {
    RunFrames(2);
    return server.Requests(kRecord);
  }
};

// The games after the airship: the microphone is allowed and hears a child, and a helper flies from the map's next
// level with the second companion to the scene that follows.
class HubGameTest : public LetterTest {
 protected:
  HubGameTest() {
    callbacks.hasPermission = [](std::string_view) { return true; };
    Reopen();
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(Level(0.23f, 600))));
  }

  // From `level`, or else from the level that the mascot stands at.
  template <class Game>
  Handle<Game> FlyToGame(const Handle<gamelevelistMain>& map, std::string_view scene, int level = 0) {
    SettleMap(map);
    Tap(map->levelViews.at((level > 0 ? level : std::max(map->CurrentPosLevel, 1)) - 1)->node());
    if (!RunUntil([] { return !demo::Visible<AirshipChoice>().empty(); })) throw std::runtime_error("no choice");
    const auto companions = demo::Visible<AirshipChoice>().front();
    if (!RunUntil([companions] { return companions->arrowparent->active(); })) throw std::runtime_error("no question");
    Tap(companions->persons[1]->node());
    if (!RunUntilScene(scene, 200)) throw std::runtime_error(fmt::format("no {}", scene));
    RunFrames();
    return demo::Visible<Game>().front();
  }
};

}  // namespace tumbo
