/*
 * Scripted players for the demo scenes: each routine waits for its scene's controller, works the
 * widgets as a child would, and takes named snapshots on the way. The table at the end ties a
 * routine to a scene name. The standalone scenes are played in one go and close with Finish. The
 * tool demo and the two audio scenes lead into one another instead, so what has to outlast a
 * single routine is kept in DemoWalk, which is fetched through Get.
 */
#include "demo/players/players.h"
#include "engine/graphics/text.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "util/demos/audio_demos.h"
#include "util/demos/portrait_demos.h"
#include "util/demos/tool_demo.h"
#include "util/demos/tutorial.h"

namespace tumbo::demo {
namespace {

using namespace demos;

Routine WatchVideo(Turn) {
  const auto controller = co_await See<VideoPlayController>("the video demo");
  // The player is tested before it is asked anything, because the wait may begin while the
  // controller still has none.
  co_await WaitFor("the video to start",
                   [&] { return controller->videoPlayer && controller->videoPlayer->isPlaying(); });
  co_await RealSeconds(1.5);
  Snapshot("playing");
  // This wait has to come after the one for the start: isPlaying is also false before playback
  // begins, so on its own it would be over at once.
  co_await WaitFor("the video to end", [&] { return !controller->videoPlayer->isPlaying(); });
  Finish();
}

// Takes one snapshot for each line, counted from 0: with a lineNumber of 3 they are line0, line1
// and line2.
Routine ReadLines(Turn) {
  const auto controller = co_await See<KivToolPortraitController>("the text demo");
  for (int line = 0; line < controller->lineNumber; ++line) {
    // At least, not exactly, this line: the text may move on during the pause below, and a test
    // for equality could then wait for a line that has already gone by.
    co_await WaitFor("the next line", [&] { return controller->nowLine >= line; });
    co_await RealSeconds(2.5);
    Snapshot(fmt::format("line{}", line));
  }
  Finish();
}

// Gives the first item whose "Text" child shows exactly this label, so "1" does not find "13", and
// an empty handle when no item does. Each item looked at must have such a child with a Text
// component.
Handle<Node> ItemLabelled(const std::vector<Handle<Node>>& items, std::string_view label) {
  for (const auto& item : items) {
    if (item->Find("Text")->Get<Text>()->text == label) return item;
  }
  return {};
}

// Presses the item of that label, scrolling up to it first where it is out of sight.
Routine PressItem(Handle<Node> view, const std::vector<Handle<Node>>& items, std::string_view label) {
  const Handle<Node> item = ItemLabelled(items, label);
  // The limit of six swipes keeps an item that never comes into reach from holding the player here
  // for ever. The tap below is tried either way.
  for (int swipe = 0; swipe < 6 && !CanTouch(item); ++swipe) {
    co_await DragBy(view, {0, 500});
    // The list gets time to move before CanTouch is asked again, or the next swipe could be made
    // on an outdated answer.
    co_await RealSeconds(0.8);
  }
  co_await Tap(item);
}

Routine PlayGrid(Turn) {
  const auto controller = co_await See<KivToolPortraitGridController>("the grid demo");
  co_await RealSeconds(1);
  co_await PressItem(controller->ScrollViewVerticalGridPrefab, controller->ScrollViewVerticalGridItem, "7");
  Snapshot("pressed");
  co_await PressItem(controller->ScrollViewVerticalGridPrefab, controller->ScrollViewVerticalGridItem, "13");
  Snapshot("scrolled");
  Finish();
}

Routine PlayTable(Turn) {
  const auto controller = co_await See<KivToolPortraitTableController>("the table demo");
  co_await RealSeconds(1);
  co_await PressItem(controller->ScrollViewVerticalPrefab, controller->ScrollViewVerticalItem, "1");
  co_await PressItem(controller->ScrollViewVerticalPrefab, controller->ScrollViewVerticalItem, "20");
  Snapshot("scrolled");
  Finish();
}

// What the walk through the demo scene has seen so far in this run.
struct DemoWalk {
  // Set once the second audio scene has been played. Page 45 of the tool demo and the first audio
  // scene both read it to tell the way out from the way back.
  bool heardAudioScenes = false;
};

// Holds the key through two frame waits, so that code which looks at the input once a frame sees
// it down before it is released.
Routine PressKey(Key key) {
  Get<Input>().KeyDown(key);
  co_await NextFrame();
  co_await NextFrame();
  Get<Input>().KeyUp(key);
  co_await RealSeconds(0.3);
}

// Goes round the ring slider's dial from where its knob is.
Routine TurnDial(Handle<Node> dial) {
  // The radius is measured from the knob, but the angles are fixed: nine points from 216 down to
  // 56 degrees, 20 apart. With the sine on x and the cosine on y, an angle of 0 lies on the
  // positive y axis and grows towards positive x.
  const Vec2 middle = CenterOf(*dial);
  const float radius = glm::distance(CenterOf(*dial->Find("Handle")), middle);
  std::vector<Vec2> points;
  for (int step = 0; step <= 8; ++step) {
    const float angle = glm::radians(216.f - 20.f * static_cast<float>(step));
    points.push_back(middle + radius * Vec2(std::sin(angle), std::cos(angle)));
  }
  co_await Stroke(points);
}

// The things a child can do on each page, before turning it over.
Routine TryPage(KivToolDemoController& demo, int page) {
  // Pages without a case of their own only get a short wait before their snapshot.
  switch (page) {
    case 1:
      co_await Tap("buttonTest");
      co_await Tap("toggleTest");
      break;
    case 2: {
      const auto field = co_await See("Position/InputField");
      co_await Tap(field);
      Get<Input>().TypeText("Tumbo");
      co_await RealSeconds(0.5);
      Snapshot("typed");
      co_await TapAt({ScreenSize().x * 0.5f, 40});
      co_await DragBy(co_await See("Position/Slider"), {60, 0});
      co_await Tap("Position/Toggle");
      break;
    }
    case 7:
    case 8:
    case 9:
    case 10:
      co_await Tap(demo.controlButton);
      co_await RealSeconds(0.8);
      break;
    case 11:
      co_await DragBy(demo.buttonA, {300, 150});
      break;
    case 12:
      co_await RealSeconds(0.5);
      co_await Drag(demo.buttonA, demo.buttonB);
      co_await RealSeconds(2.5);
      break;
    case 13:
    case 14:
    case 16:
    case 20:
      co_await RealSeconds(2);
      break;
    case 35:
      // The order matters: the recording needs time to fill before it is saved, and has to be
      // saved before it can be played back.
      co_await Tap("Position/recordButton");
      co_await RealSeconds(2);
      co_await Tap("Position/saveRecordButton");
      co_await RealSeconds(3);
      co_await Tap("Position/playRecordButton");
      co_await RealSeconds(1);
      break;
    case 37:
      co_await Tap(demo.pageButtons.front()->node());
      break;
    case 38: {
      co_await Tap("VideoPlayGameObject/PlayVideo");
      const auto player = demo.videoPlayer;
      co_await WaitFor("the video to start", [player] { return player->isPlaying(); });
      co_await RealSeconds(1.5);
      Snapshot("video");
      co_await WaitFor("the video to end", [player] { return !player->isPlaying(); });
      break;
    }
    case 40:
      co_await RealSeconds(4.5);
      break;
    case 42:
      co_await PressKey(Key{'s'});
      co_await PressKey(Key{'a'});
      co_await RealSeconds(0.5);
      co_await PressKey(Key{'s'});
      co_await RealSeconds(0.5);
      Snapshot("paused");
      co_await PressKey(Key{'d'});
      break;
    case 43:
      for (const char key : {'q', 'w', 'e', 'r'}) co_await PressKey(Key{key});
      break;
    case 44:
      co_await TurnDial(co_await See("Position/RoundSlider"));
      break;
    default:
      co_await RealSeconds(0.5);
  }
}

// Every page in turn, and from page 45 the audio scenes, which lead back to it.
Routine WalkToolDemo(Turn) {
  const auto demo = co_await See<KivToolDemoController>("the demo scene");
  co_await RealSeconds(0.6);
  const int page = demo->PageViewIndex;
  co_await TryPage(*demo, page);
  // Two digits keep the snapshots in page order when sorted by name: page07 comes before page10.
  Snapshot(fmt::format("page{:02}", page));
  // Pages count from 0, so this is the last one. The test comes before the page is turned, as
  // there is none to turn to.
  if (page == kPageCount - 1) co_return Finish();
  // The flag breaks the circle: the first visit leaves for the audio scenes, and the second, with
  // the flag set, falls through and turns the page. Without it the walk would go back to the audio
  // scenes each time.
  if (page == 45 && !Get<DemoWalk>().heardAudioScenes) co_return co_await Tap("Position/PlayAudio");
  // From a stored number below the pages "<" leads to the first one, where ">" would step up one at a time.
  co_await Tap((page < 0 ? demo->leftButton : demo->rightButton)->node());
}

// Serves both audio scenes and tells them apart by the name of the current one. The path is scene
// 1, scene 2, then scene 1 again, where the flag makes it press only the button that leads back to
// the tool demo.
Routine PlayAudioScene(Turn) {
  const auto scene = co_await See<AudioSceneController>("the audio scene");
  const auto press = [&](std::string_view name) { return Tap(scene->Find(name)->node()); };
  co_await RealSeconds(1);
  if (Get<Scenes>().current() == "AudioPlayScene1") {
    if (Get<DemoWalk>().heardAudioScenes) co_return co_await press("backResumeAudio");
    co_await press("buttonPlaySoundEffect");
    co_await press("buttonChangeBGM");
    co_await press("buttonPauseAudio");
    co_await RealSeconds(0.5);
    co_await press("buttonResumeAudio");
    Snapshot("played");
    co_await press("buttonChangeScene");
  } else {
    co_await press("buttonChangeBGM");
    co_await press("buttonCloseAllAudioWithoutBGM");
    co_await press("buttonCloseAllAudio");
    co_await press("buttonChangeBGM");
    Snapshot("played");
    // Set before the tap that changes the scene, so that the first scene already finds it when its
    // player starts again.
    Get<DemoWalk>().heardAudioScenes = true;
    co_await press("buttonChangeScene");
  }
}

// Every operation in turn, and both buttons that one of them makes.
Routine PlayTutorial(Turn) {
  const auto tutorial = co_await See<KivBasic>("the tutorial");
  co_await RealSeconds(2.5);
  Snapshot("started");
  for (const auto& [name, operation] : KivBasic::Operations()) {
    // An operation's name is also the name of its node, so each entry of Operations needs a node
    // of that name under Position/Operations.
    co_await Tap(fmt::format("Position/Operations/{}", name));
    if (std::string_view(name) == "ForCircleTest") {
      co_await Tap("Position/buttonArray0");
      co_await Tap("Position/buttonArray1");
      Snapshot("buttons");
    }
  }
  co_await RealSeconds(3.5);
  Snapshot("done");
  Finish();
}

}  // namespace

void AddUtilityDemoPlayers(Players& players) {
  players.push_back({"KivBasicScene", PlayTutorial});
  players.push_back({"KivToolDemo", WalkToolDemo});
  players.push_back({"AudioPlayScene1", PlayAudioScene});
  players.push_back({"AudioPlayScene2", PlayAudioScene});
  players.push_back({"VideoPlay", WatchVideo});
  players.push_back({"KivToolPortrait", ReadLines});
  players.push_back({"KivToolPortraitGrid", PlayGrid});
  players.push_back({"KivToolPortraitTable", PlayTable});
}

}  // namespace tumbo::demo
