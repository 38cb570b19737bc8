// The frame that the three second-generation thinking games share: the canvas parts, screen fit, return and speaker
// buttons, opening show, topic voice, event voices, idle prompt, shuffle and the count of pages and stars. A game
// derives from ThinkV2Game, builds its canvas with BuildThinkV2Canvas and fills in the hooks; the frame runs
//
//   OnCreate: fit the screen          OnStart: LoadSource → LoadGameSource → ResNetworkLoad (opening show)
//   → Inits (buttons, BindGame) → ResetInits, which sets up page `questotalnum` or calls EndLevel.
//
// A game that binds before the opening show runs Inits ahead of ResNetworkLoad.
//
// On its first page a game awaits OpeningShow() once its page is ready, before the page goes on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/screen.h"
#include "engine/audio/clip.h"
#include "engine/scene/random.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "ui/theme_adaptation.h"

namespace tumbo {

// A skeletal bundle of the level: its skeleton "action_SkeletonData" and its voices. Empty when it could not be read.
struct ThinkV2Bundle {
  SkeletonRef data;
  std::vector<ClipRef> clips;
};

// Which topic voice of a page plays, and whether the speaker asked for it again.
struct TopicVoice {
  int index = 0;
  bool replay = false;
};

class ThinkV2Game : public ScreenBase {
 public:
  // Set by BuildThinkV2Canvas.
  Handle<Node> GameCanvas, gameparent, RayCastMask, openshowMask;
  Handle<Image> bg;
  Handle<Button> ReturnBtn;
  Handle<SkeletonView> Skeleton_sounds, Skeleton_openshow;
  EdgeMasks masks;

  int questotalnum = 0;  // Pages finished, 0 to 5.
  int questruenum = 0;   // Pages finished without a wrong pick.
  bool questrueonce = true;
  int Remindindex = 0, loopTime = 0;
  float ratio = 1;

  // The level being played and its content; a blank one when the list lacks it.
  TestDetails& level() const;
  QuesContent& content() const { return level().quesContents; }
  // Entry `questotalnum` of the page list.
  model::PageList& totalpage() const;
  bool LevelOver() const;

  // Swaps each of the first n elements with one drawn from itself to the n-th.
  template <class T>
  static void RandomSort(std::vector<T>& list, int n) {
    n = std::min(n, static_cast<int>(list.size()));
    for (int i = 0; i < n; ++i) std::swap(list[i], list[RandomInt(i, n)]);
  }

 protected:
  void OnCreate() override;
  void OnStart() override;

  // The card games log, as each idle prompt starts, that a page has two.
  bool logsPromptLimit = false;

  // Hooks. CheckContent names what makes the level unplayable (said as "网络数据异常"), and is asked before anything
  // loads; the pages it lets through must end.
  virtual std::optional<std::string> CheckContent() const { return {}; }
  virtual bool SizesOpeningMask() const { return false; }
  // Whether the return and speaker buttons are taken on before the opening show loads, or only once it has.
  virtual bool BindsBeforeOpeningShow() const { return false; }
  virtual Routine LoadGameSource() { co_return; }
  virtual void BindGame() {}
  virtual void ResetInits() = 0;
  // The speaker icon. The game plays the page's voice again; the frame never touches RayCastMask for it.
  virtual void ReplayTopic() = 0;
  virtual void OnTopicVoiceStarted(TopicVoice) {}
  // By default the idle prompt starts.
  virtual void OnTopicVoiceEnded(TopicVoice) { StartPrompt(); }
  // After OnTopicVoiceStarted, for a voice that cannot be loaded: a page that waits for its end goes on here.
  virtual void OnTopicVoiceUnheard(TopicVoice) {}

  // Plays the voice once and, when the clip has loaded, calls OnTopicVoiceStarted, waits its length and calls
  // OnTopicVoiceEnded. A voice that cannot be loaded is started and never ended: OnTopicVoiceUnheard follows.
  void TopicvoicePlay(const model::Sound& voice, TopicVoice which = {});
  void StopTopicVoice();
  void StartPrompt();
  void StopPrompt();

  // Plays the level's opening show to its end and hides its cover; only the first call does anything.
  Routine OpeningShow();

  // The named bundle of the level folder, or of page `page` (1 to 5) when one is given.
  Task<ThinkV2Bundle> LoadBundle(std::string name, std::optional<int> page = {});
  // Gives the skeleton its data, ignoring touches, initialised; its events are forgotten until InitDragSpine.
  void PrepareSkeleton(SkeletonView& view, SkeletonRef data);
  // From now on the events of every subscribed skeleton play the clips of `clips` that bear their names. A skeleton
  // is subscribed once until it is prepared again, so its voices never double.
  void InitDragSpine(SkeletonView& view, std::vector<ClipRef> clips);

  // Loads a downloaded picture into `image` with its rounded frame; `done` runs when it is there.
  void LoadPicture(const model::ImageFile& picture, Handle<Image> image, std::function<void()> done = {});

  // The page is over: counts it, and whether it went without a wrong pick.
  void FinishPage();
  // Three stars when every page went right first time, else two; then the end panel opens.
  Routine EndLevel();

 private:
  void AdaptationPhoneAndPad();
  Routine LoadSource();
  void Inits();
  Routine ResNetworkLoad();
  Routine TopicvoiceStop(float length, TopicVoice which);
  Routine Promptvoice();
  void HandleAnimationStateEvent(const SkeletonEvent& event);

  std::vector<ClipRef> AniaudioClips1, AniaudioClips;
  std::vector<std::string> eventNameList;
  std::vector<Handle<SkeletonView>> subscribed;
  RoutineHandle audioOver, promptvoice;
  bool openingPlayed = false;
};

// A game canvas, hidden until ThinkV2Manager shows it; the game's component goes on it before BuildThinkV2Frame.
//
//   const auto canvas = BuildThinkV2Canvas(scene, "GameCanvasGame1");
//   auto& game = canvas.Add<ClickThinkingGameV2>();
//   const Builder play = BuildThinkV2Frame(canvas, game);
Builder BuildThinkV2Canvas(Builder scene, std::string name);
// The parts every game canvas has, in draw order: background, game layer (its play area, edge masks and the opening
// show above its cover), input blocker, return and speaker buttons. Gives the play area, where the game puts its own
// parts: a 2284 × 1284 layer scaled by `ratio`.
Builder BuildThinkV2Frame(Builder canvas, ThinkV2Game& game);

}  // namespace tumbo
