/*
 * Plays one topic each time its scene loads, while TinkingControl carries the topic number from
 * one load to the next. OnCreate picks the topic and starts LoadSource, which loads art and
 * sounds, plays the opening and ends in Question; OnStart meanwhile builds the options and starts
 * fetching the next topic. A tap raises RayCastMask and stops the reminder. A wrong pick then
 * leads back to Question, which undoes both, and a right one either reloads the scene for the next
 * topic or, after the last, stores the level and opens the map.
 */
#include "games/thinking/think_game.h"

#include "assets/load_resources.h"
#include "core/audio_manager.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/audio/clip.h"
#include "engine/base/strings.h"
#include "engine/io/bundle.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/tween/tween.h"
#include "games/thinking/route_rules.h"
#include "reporting/up_load_active.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/animated_stage.h"
#include "ui/palette.h"
#include "ui/theme_map_exits.h"
#include "util/kiv_sounds.h"

namespace tumbo {

using namespace thinking;

namespace {

constexpr char kOptionTemplate[] = "ThinkingGame/optionperfeb";
constexpr char kMusic[] = "bgaudiosource";
constexpr int kTopics = 3, kFirstMapLevels = 6;
constexpr Vec2 kBackdrop{3000, 1760}, kOption{400, 400};
constexpr Vec2 kAreaAt{0, -30}, kAreaSize{2200, 1033}, kBoardSize{2200, 600}, kNarrowAreaAt{300, -30},
    kNarrowAreaSize{1600, 1033};
constexpr float kShortestOpening = 1, kGrowSeconds = 1, kPulseSeconds = 0.5f, kPulseScale = 1.1f;
constexpr float kBeforeFeedback = 1, kBeforeNextTopic = 0.2f, kHeldBackSeconds = 1, kOptionsDelay = 0.1f;

// Counted from 0. It is raised by a right answer before the scene reloads, which is how the new
// scene knows its topic.
int CountOfTopic() { return Get<TinkingControl>().Globalnum; }

}  // namespace

// InsOptions makes its options from this template, names each copy after its choice's key and
// fills in the picture later.
void ThinkingGame::RegisterTemplates() {
  Get<Registry>().AddTemplate(kOptionTemplate, [](Node& root) {
    root.size = kOption;
    root.Add<Image>().hitTarget = true;
    root.Add<Button>();
  });
}

// Two maps share this game. The answer decides whether the board shows, whether feedback pauses
// the music, which map opens at the end and which limits apply to progress.
bool ThinkingGame::IsRouteTheme() const { return GameThemeType(ThemeFamily::LogicThinkingGame, main.serverType, "0"); }

// Looked up by name, because the node was made by the first topic's scene and this object may
// belong to a later one. Null when there is no such node.
Handle<SoundSource> ThinkingGame::Music() const {
  Node* music = FindNode(kMusic);
  return music ? music->Get<SoundSource>() : nullptr;
}

void ThinkingGame::OnCreate() {
  GetMainInfo();
  const int index = CountOfTopic();
  if (index >= 0 && index < static_cast<int>(main.testDetails.size())) topic = main.testDetails[index];
  AdaptThemeScreen(*GameCanvas, {&bg->node(), gameparent.get(), &Skeleton_jw->node(), &ReturnBtn->node()}, masks);
  StartRoutine(LoadSource());
}

void ThinkingGame::OnStart() {
  auto& thinking = Get<TinkingControl>();
  thinking.Globallevel = levelProgress.CurrQuesIndex;
  thinking.isglobalendgame = false;
  optionparent->SetActive(false);
  // BuildScene leaves the board clear, so it shows only in the route theme.
  if (IsRouteTheme()) GameMainPanel->color = Color::Hex(0xFFFFFF);
  Inits();
  LoadNexttopic();
  commonKey = main.webID + main.versionName + main.themeId;
}

void ThinkingGame::Inits() {
  ReturnBtn->onClick.Connect(*this, [] { DispatchUIEvent(UIEventCode::LogicFourShowPauseWindow, false); });
  const bool narrow = main.currentgamedown.subType == "2";
  optionparent->position = narrow ? kNarrowAreaAt : kAreaAt;
  optionparent->size = narrow ? kNarrowAreaSize : kAreaSize;
  StartRoutine(InsOptions());
}

// Topics 0 and 1 have a successor to fetch; topic 2 is the last.
void ThinkingGame::LoadNexttopic() {
  auto& thinking = Get<TinkingControl>();
  if (thinking.Globalnum > 1) return;
  thinking.GlobalnumNext = thinking.Globalnum + 1;
  // The flag still tells of the topic that is being played.
  thinking.isdownloadThink = false;
  main.download = 1;
  main.isautomaticskip = true;
  AddLoader(main.isThemeGameDownloadFixed ? "NetWorkLoadToyFixed" : "NetWorkLoadToy", node());
}

// Shuffles the topic's own choice list in place, and only then collects the keys, so that the
// indices from ShownChoices fit `choices` for the rest of the routine.
Routine ThinkingGame::InsOptions() {
  auto& choices = topic.quesContents->chooiseList;
  for (size_t i = 0; i < choices.size(); ++i)
    std::swap(choices[i], choices[RandomInt(static_cast<int>(i), choices.size())]);
  std::vector<int> keys;
  for (const auto& choice : choices) keys.push_back(choice.key);
  // An answer that is no number names no option, and the topic could never be answered.
  const auto answer = ParseInt(topic.quesContents->answer);
  // ShownChoices expects both bounds to be included, while RandomInt leaves out the upper one,
  // hence the + 1.
  const auto shown = answer ? ShownChoices(keys, topic.quesContents->optionNumber, *answer,
                                           [](int low, int high) { return RandomInt(low, high + 1); })
                            : std::nullopt;
  if (!shown) co_return QuitWithError(*this, "数据异常");
  // Up to four options stand in one row; five make a row of three and a row of two.
  if (auto* grid = optionparent->Get<Grid>()) grid->columns = shown->size() <= 4 ? static_cast<int>(shown->size()) : 3;
  for (const size_t at : *shown) {
    Node* copy = Instantiate(kOptionTemplate, *optionparent);
    if (!copy) continue;
    copy->name = std::to_string(choices[at].key);
    option.push_back(copy->Get<Button>());
  }
  co_await Seconds(kOptionsDelay);
  for (size_t i = 0; i < shown->size(); ++i) {
    const auto& choice = choices[(*shown)[i]];
    const Handle<Button> button = option[i];
    // The picture arrives later, so the button is checked again by then. Without a texture the
    // option stays in place and can still be tapped.
    HttpRequest::Instance().GetLocalTexture2D(std::string(choice.localPath), choice.size,
                                              {*this, [button](const TextureRef& texture) {
                                                 if (button && texture) {
                                                   button->node().Get<Image>()->SetSprite(Tools::CreateSprite(texture));
                                                 }
                                               }});
    // The mask goes up before the answer is handled, so a second tap cannot start another answer
    // and count the topic twice. It stays up until Question asks again or the scene is left.
    button->onClick.Connect(*this, [this, button, right = *answer] {
      AudioManager::Instance().StopClipsWithoutBGM();
      RayCastMask->SetActive(true);
      cutRemind = true;
      reminder.Stop();
      StartRoutine(button->node().name == std::to_string(right) ? Correctanswer(button) : Wronganswer(button));
    });
  }
}

// The bundles' path counts topics from 1, hence the + 1. When the bundle is missing or the view is
// gone, no clips come back and the view gets no data, so callers test `data()` before they play
// anything.
Task<std::vector<ClipRef>> ThinkingGame::LoadBundle(std::string name, Handle<SkeletonView> view, std::string asset) {
  const auto bundle = co_await HttpRequest::GetAssetBundle(Tools::ABSpinePath(CountOfTopic() + 1) + name);
  if (!bundle || !view) co_return {};
  view->SetData(LoadSkeleton(*bundle, asset));
  // These views are as large as the backdrop and must not catch taps meant for the options.
  view->hitTarget = false;
  co_return LoadClips(*bundle);
}

// Called before each playback, and the wrong feedback may play several times within one topic.
void ThinkingGame::BindSounds(SkeletonView& view, const std::vector<ClipRef>& clips) {
  // Each skeleton is bound once, so that a replayed animation says each of its words once.
  if (view.node().Get<EventSounds>()) return;
  InitDragSpine(view, clips);
}

// The opening is loaded first, so that it can play while the mascot, the backdrop and the two
// feedback animations are still loading. The question comes last, after everything awaited here.
Routine ThinkingGame::LoadSource() {
  LoadResources& art = LoadResources::ins();
  co_await Loaded(art.returnBtn);
  ReturnBtn->node().Get<Image>()->SetSprite(art.returnBtn);
  const bool hasOpening = !topic.quesContents->startAnimation.localPath.empty();
  Playback opening;
  if (hasOpening) {
    openingSounds = co_await LoadBundle("openshowanim", Skeleton_openshow, "action1_SkeletonData");
    // Without data the opening is skipped: `opening` stays empty, `showsOpening` turns out false
    // and the question is still asked.
    if (Skeleton_openshow->data()) {
      Skeleton_openshow->node().SetActive(true);
      BindSounds(*Skeleton_openshow, openingSounds);
      opening = Skeleton_openshow->Play("a_action_animation");
    }
  }
  // Hidden until its data is set and its first animation loops.
  Skeleton_jw->node().SetActive(false);
  co_await Loaded(art.bigage);
  Skeleton_jw->SetData(art.bigage);
  if (!art.bigage->animations.empty()) Skeleton_jw->Loop(0);
  Skeleton_jw->node().SetActive(true);
  const auto& picture = topic.quesContents->backgroundPic;
  HttpRequest::Instance().GetLocalTexture2D(std::string(picture.localPath), picture.size,
                                            {*this, [this](const TextureRef& texture) {
                                               if (texture) bg->SetSprite(Tools::CreateSprite(texture));
                                             }});
  // Both feedback animations are awaited before the question, so a tap never has to wait for one
  // of them to load.
  rightSounds = co_await LoadBundle("truefbanim", Skeleton_feedbacktrue, "action2_SkeletonData");
  wrongSounds = co_await LoadBundle("falsefbanim", Skeleton_feedbackfalse, "action3_SkeletonData");
  // The options and the music come at once; only the question waits for a long opening. An opening that has already
  // ended leads to the question as well.
  const bool showsOpening = opening && !Skeleton_openshow->data()->animations.empty() &&
                            Skeleton_openshow->data()->animations.front().duration >= kShortestOpening;
  optionparent->SetActive(true);
  // The first topic replaces any music left behind and keeps the new node across scenes, so topics
  // 1 and 2 play on over the same source instead of starting it again.
  if (CountOfTopic() == 0) {
    Node* old = FindNode(kMusic);
    if (old) old->Destroy();
    Node& music = SceneRoot().AddChild(kMusic);
    music.KeepAcrossScenes();
    SoundSource& source = music.Add<SoundSource>();
    source.loop = true;
    KivTool::sounds().PlayWebBGMPath(source, std::string(topic.quesContents->backgroundAudio.localPath));
  }
  // An opening of 2 seconds is waited for; one of 0.5 seconds is cut off by Question, which hides
  // its view.
  if (showsOpening) co_await Until([opening] { return opening.IsDone(); });
  co_await Question();
}

// Asks for the first time and again after each wrong pick, so it resets whatever a tap has
// changed: the mask, `cutRemind` and the reminder routine. The options shrink to nothing and grow
// back each time.
Routine ThinkingGame::Question() {
  Skeleton_openshow->node().SetActive(false);
  AudioManager::Instance().PlayAudio(std::string(topic.quesContents->subjectAudio.localPath));
  for (const Handle<Button>& each : option) {
    each->node().scale = Vec2(0);
    tween::Scale(each->node(), 1, kGrowSeconds);
  }
  RayCastMask->SetActive(false);
  // Must be cleared before TipSound starts, whose loop would otherwise end at once.
  cutRemind = false;
  questionAsked = true;
  // The handle is kept so that a tap can stop the routine in the middle of a wait.
  reminder = StartRoutine(TipSound());
  co_return;
}

// With a `tipTime` of 6 the period is 10, so the tip is spoken 10 seconds after the question and
// every 10 seconds from then on. Waiting in steps of one second lets `cutRemind` end it between
// steps as well.
Routine ThinkingGame::TipSound() {
  const int64_t period = ReminderPeriod(topic.quesContents->tipTime);
  while (!cutRemind) {
    for (int64_t left = period; left > 0; --left) {
      co_await Seconds(1);
      if (cutRemind) co_return;
    }
    AudioManager::Instance().StopClipsWithoutBGM();
    AudioManager::Instance().PlayAudio(std::string(topic.quesContents->tipAudio.localPath));
  }
}

// The two pulses of half a second run beside the spoken praise and fill the one-second wait, so
// the option is back at its own size when the feedback appears.
Routine ThinkingGame::Correctanswer(Handle<Button> picked) {
  tween::Sequence(*this)
      .Append(tween::Scale(picked->node(), kPulseScale, kPulseSeconds))
      .Append(tween::Scale(picked->node(), 1, kPulseSeconds));
  AudioManager::Instance().PlayAudio(std::string(topic.quesContents->trueAudio.localPath));
  co_await Seconds(kBeforeFeedback);
  AudioManager::Instance().StopClipsWithoutBGM();
  // jumpScene resumes the music for the next topic. After the last topic nothing has to, since
  // GameFinish destroys its node.
  if (IsRouteTheme()) {
    if (auto music = Music()) music->Pause();
  }
  Skeleton_feedbacktrue->node().SetActive(true);
  if (Skeleton_feedbacktrue->data()) {
    BindSounds(*Skeleton_feedbacktrue, rightSounds);
    co_await Skeleton_feedbacktrue->Play("b_right_animation");
  }
  auto& thinking = Get<TinkingControl>();
  // The third right answer makes the number 3 and ends the level. Before that, the raised number
  // already names the next topic when jumpScene reloads the scene.
  if (++thinking.Globalnum < kTopics) co_return co_await jumpScene();
  // Runs before the map loads, because it reads this scene's level and key and resets the topic
  // number.
  GameFinish();
  LoadScene(IsRouteTheme() ? "LogicalThinkingList" : "ThinkingGameList");
}

// Leaves the topic number alone, so the same topic is asked again with its options in the same
// order.
Routine ThinkingGame::Wronganswer(Handle<Button> picked) {
  tween::Sequence(*this)
      .Append(tween::Scale(picked->node(), kPulseScale, kPulseSeconds))
      .Append(tween::Scale(picked->node(), 1, kPulseSeconds));
  AudioManager::Instance().PlayAudio(std::string(topic.quesContents->falseAudio.localPath));
  co_await Seconds(kBeforeFeedback);
  AudioManager::Instance().StopClipsWithoutBGM();
  // Taken once and null outside the route theme, so the pause and the resume below apply to the
  // same source or to none.
  const auto music = IsRouteTheme() ? Music() : nullptr;
  if (music) music->Pause();
  Skeleton_feedbackfalse->node().SetActive(true);
  if (Skeleton_feedbackfalse->data()) {
    BindSounds(*Skeleton_feedbackfalse, wrongSounds);
    co_await Skeleton_feedbackfalse->Play("c_wrong_animation");
  }
  if (music) music->Resume();
  // The feedback is as large as the backdrop and has to go before the options are shown again.
  Skeleton_feedbackfalse->node().SetActive(false);
  co_await Question();
}

Routine ThinkingGame::jumpScene() {
  co_await Seconds(kBeforeNextTopic);
  if (IsRouteTheme()) {
    if (auto music = Music()) music->Resume();
  }
  auto& thinking = Get<TinkingControl>();
  // Reads the flag and clears it in one step, so the reloaded scene does not take this topic's
  // arrival for that of the one after it. If the flag is not set, the load page shows for a second
  // and the game quits with an error.
  if (std::exchange(thinking.isdownloadThink, false)) {
    AudioManager::Instance().StopClipsWithoutBGM();
    main.download = 0;
    LoadScene("ThinkingGame");
    co_return;
  }
  AudioManager::Instance().StopClipsWithoutBGM();
  LoadResources& art = LoadResources::ins();
  co_await Loaded(art.returnBtn);
  ReturnBtn->node().Get<Image>()->SetSprite(art.returnBtn);
  loadpage->SetActive(true);
  co_await Seconds(kHeldBackSeconds);
  QuitWithError(*this, "数据异常050");
}

// Clears what would outlast the scene: the music node, which is kept across scenes, and the topic
// counters, so that the next level starts at topic 0.
void ThinkingGame::GameFinish() {
  if (Node* music = FindNode(kMusic)) music->Destroy();
  auto& thinking = Get<TinkingControl>();
  thinking.isglobalendgame = true;
  thinking.Globalnum = thinking.GlobalnumNext = 0;
  main.download = 0;
  main.isautomaticskip = false;
  const int level = levelProgress.CurrQuesIndex;
  const std::string number = std::to_string(level);
  UpLoadBILog::ThinkingGameBI_Level1toendFinish(number);
  UpLoadCRM::CRMRequestNow({.CRMelement4 = "关卡" + number,
                            .CRMoperaName = "3",
                            .CRMblockName = "玩具课",
                            .CRMoperaElement = "思维游戏",
                            .CRMoperaDesc = "完成",
                            .CRMBehavior = "完成思维游戏关卡" + number + "CRM统计"});
  UpLoadActive::ins().JudgeActiveRequest(IsRouteTheme() ? promotion::kLogicalThinking : promotion::kThinking);
  CalculateResults(level);
}

// On the route map only the number of levels limits progress: with 4 levels, 2 stored and level 3
// finished, the keys become 3 and 4. The other map also stops at the released levels and opens a
// place behind level 6.
void ThinkingGame::CalculateResults(int level) {
  const std::string global = commonKey + "Globallevel", located = commonKey + "currentlevel";
  // An absent key differs from a stored 0: only without one does FinishLevel start from
  // `passedLevel`.
  const std::optional<int> stored = Prefs().Has(global) ? std::optional(Prefs().GetInt(global)) : std::nullopt;
  const Levels levels = IsRouteTheme() ? Levels{.count = static_cast<int>(main.testDetails_LogicThink.size())}
                                       : Levels{.count = static_cast<int>(main.testDetails_Think.size()),
                                                .released = main.levelNumber,
                                                .boxAfter = kFirstMapLevels};
  const LevelEnd end = FinishLevel(stored, level, ParseInt(main.passedLevel).value_or(0), levels);
  Get<TinkingControl>().Globallevel = level;
  if (end.globallevel) Prefs().SetInt(global, *end.globallevel);
  Prefs().SetInt(located, end.currentlevel);
  // Reads the key back after the write above, so the record carries the new value, or the old one
  // when nothing changed.
  LevelRecord record{std::to_string(topic.id), std::to_string(Prefs().GetInt(global)),
                     std::to_string(end.currentlevel)};
  // Runs on HttpRequest rather than on this node, because the map loads right after and the
  // posting has to outlive the scene. The record is a parameter and not a capture: the lambda is
  // gone once this statement ends, while a coroutine keeps its own copy of its parameters.
  HttpRequest::Instance().StartRoutine([](LevelRecord record) -> Routine {
    co_await SubmitResult(std::move(record),
                          [](long status) { DispatchUIEvent(UIEventCode::ShowErrorText, RecordFailureText(status)); });
  }(std::move(record)));
}

void ThinkingGame::BuildScene(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  auto& game = canvas.Add<ThinkingGame>();
  game.GameCanvas = canvas;
  game.bg = canvas.Image("bg", {.size = kBackdrop}, {.color = palette::kCream, .mode = ImageMode::Cover});
  game.bg->color = kWhite;
  const auto parent =
      canvas.Child("gameparent", {.size = {Tools::ScreenWidth_Reference, Tools::ScreenHeight_Reference}});
  game.gameparent = parent;
  // The board frames the row of options and leaves the sky above it to the backdrop, whose picture carries the
  // question: the game has no caption of its own.
  game.GameMainPanel =
      parent.Image("GameMainPanel", {.at = kAreaAt, .size = kBoardSize}, {.art = "thinking/board", .border = 64});
  game.GameMainPanel->color = kClear;
  game.optionparent = parent.Grid("optionparent", {.at = kAreaAt, .size = kAreaSize},
                                  {.spacing = {70, 60}, .cell = kOption, .columns = 3});
  // The mascot stands in the corner with room for its waving arm before the screen's edge.
  game.Skeleton_jw = canvas.With<SkeletonView>("Skeleton_jw", {.anchor = Anchor::BottomLeft, .at = {250, 170}});
  game.Skeleton_openshow = parent.With<SkeletonView>("Skeleton_openshow", {.size = kBackdrop, .hidden = true});
  game.Skeleton_feedbacktrue = parent.With<SkeletonView>("Skeleton_feedbacktrue", {.size = kBackdrop, .hidden = true});
  game.Skeleton_feedbackfalse =
      parent.With<SkeletonView>("Skeleton_feedbackfalse", {.size = kBackdrop, .hidden = true});
  game.masks = BuildEdgeMasks(parent, kBackdrop, palette::kCream);
  game.ReturnBtn = canvas.Button("ReturnBtn", {.anchor = Anchor::TopLeft, .at = {60, -50}, .size = {180, 180}});
  game.loadpage = canvas.Image("loadpage", kFillHidden, {.color = palette::kCream});
  // Unlike the load page it starts active, so no option can be tapped before Question lifts it.
  game.RayCastMask = canvas.Blocker("RayCastMask", kFill);
  Instantiate("PauseWindow", canvas);
}

}  // namespace tumbo
