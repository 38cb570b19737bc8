/*
 * Runs the dialog layer and the curtain over a question. ExecuteUIEvent is the way in: stars,
 * intro and toast are handled at once, while the other events set up the one shared board with its
 * message, pictures and button actions and then slide it in. Because the dialogs share two
 * buttons, BindDefaults has to bring back "confirm leaves, cancel closes" after a variant has
 * changed them. StartPlayAudio plays the intro, then lifts the curtain for some scenes and
 * announces the end of the intro to others.
 */
#include "ui/alert_panel.h"

#include "assets/load_resources.h"
#include "core/audio_manager.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/scene/clock.h"
#include "reporting/up_load_active.h"
#include "ui/challenge_submit.h"
#include "ui/hand_back.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr Vec2 kCurtainUp{0, 2600};
constexpr float kCurtainReach = 1.5f;
constexpr float kBoardScaleDelay = 0.1f;
// PlayIntro waits this long in the cases where no voice gives the length.
constexpr float kFestivalIntroSeconds = 2, kFlowIntroSeconds = 0.1f;

// These games make their own entrance after the intro; the others that have one only want the curtain lifted.
constexpr SceneIndex kScenesWithEntrance[] = {SceneIndex::DragGame,          SceneIndex::SingleChoice,
                                              SceneIndex::MultipleChoiceNew, SceneIndex::SoundGame,
                                              SceneIndex::GreatageTapGame,   SceneIndex::FlopGame,
                                              SceneIndex::LineGame,          SceneIndex::RecordOldAge,
                                              SceneIndex::PuzzleGame,        SceneIndex::SecondaryClassification};
// No scene is in both lists. For these the curtain is lifted here, but StartAudioPlayEnd is not
// sent and introIsOver() stays false.
constexpr SceneIndex kScenesBehindCurtain[] = {SceneIndex::ClickGame, SceneIndex::LongPressGame, SceneIndex::PaintGame,
                                               SceneIndex::SoundRecGame};

}  // namespace

void AlertPanel::Build(Builder root) {
  const Handle<AlertPanel> panel = root.Add<AlertPanel>();
  panel->stars = StarReward::Build(root);
  const auto curtain =
      root.Image("AlertMask", kFillHidden, {.art = "ui/sky", .mode = ImageMode::Cover, .hitTarget = true});
  panel->alertMask = curtain;
  panel->levelBG = curtain.Image("LevelBG", {.size = {1100, 900}}, {.mode = ImageMode::Fit});
  panel->BuildBoard(root);
}

void AlertPanel::OnCreate() {
  InstanceSlot<AlertPanel>() = *this;
  BindUIEvent({QuitShowAni, AswerRightShowStar, NetErrorQuit, ErrorForceQuit, UIEventCode::StartPlayAudio,
               ShowErrorText, DownTipsShow, GameVersionNotExist, UIEventCode::ShowErrorWindow});
  DialogBoard::OnCreate();
  BindDefaults();
}

void AlertPanel::OnStart() {
  constexpr float kCardScale = 0.9f, kPadZoom = 1.2f;
  Node& card = levelBG->node();
  // Just the width changes: with a screen height of 1080 the card's 1100 becomes 1100 * 1080 / 900
  // = 1320.
  card.size.x *= Tools::ScreenHeight() / card.size.y;
  card.scale = Vec2(kCardScale * (Tools::IsPhone() ? 1 : kPadZoom));
  // Half a screen to spare, so that the dip with which the first question's lift begins shows nothing behind it.
  Node& curtain = alertMask->node();
  curtain.SetRectSize(curtain.rect().size * kCurtainReach);
  // A screen that is turning upright has its new size by then.
  After(kBoardScaleDelay, [this] { ScaleBoard(); });
}

// A panel that goes away while a dialog holds time still must not leave the game at that time
// scale.
void AlertPanel::OnDisable() { SetTimeScale(1); }

void AlertPanel::ScaleBoard() {
  // Applies to the second case of `upright` alone; the portrait phone's quotient is used as it is.
  constexpr float kPadScale = 0.8f;
  const float upright = Tools::IsPhone_Portrait() ? Tools::ScreenHeight() / Tools::PhoneScreenWidth_Reference
                                                  : Tools::ScreenWidth() / Tools::PadScreenHeight_Reference * kPadScale;
  board->scale = Vec2(main.portrait ? upright : Tools::BoardScale());
}

void AlertPanel::BindDefaults() {
  Bind(confirmBtn, [this] { ReturnApp(); });
  Bind(cancelBtn, [this] { CancelQuit(); });
  Dress(confirmBtn, LoadResources::ins().ConfirmExit);
}

void AlertPanel::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == AswerRightShowStar) return stars->Answer(data.Or(false));
  if (eventCode == UIEventCode::StartPlayAudio) {
    // The scene may come as a SceneIndex or as a plain int; with neither, it is index 0.
    StartRoutine(StartPlayAudio(data.Or(static_cast<SceneIndex>(data.Or(0)))));
    return;
  }
  const auto text = data.Or<std::string>({});
  if (eventCode == ShowErrorText) return ShowError->Show(text);

  // Has to come before any binding: the callback that CancelQuit gives to SlideOut calls
  // BindDefaults, which would undo the buttons of a dialog set up in the meantime.
  FinishClosing();
  constexpr UIEventCode kHideTheBox[] = {QuitShowAni, NetErrorQuit, ErrorForceQuit, UIEventCode::ShowErrorWindow};
  if (std::ranges::count(kHideTheBox, eventCode)) stars->HideBox();
  switch (eventCode) {
    case QuitShowAni:
      return AskToQuit(text);
    case NetErrorQuit:
    case ErrorForceQuit:
      // An error over an information window leaves the module: the window's confirm only closes, and the child would
      // play on past the failure.
      // Time and audio would run on behind a data error's dialog: the game's prompts, video and looping figures then
      // go on asking for taps that the dialog takes, over its message. The scene's own media stop; the music plays on.
      StopSceneMedia();
      // The previous dialog may have bound confirm to closing or cancel to updating.
      BindDefaults();
      ShowNotice(text);
      // ErrorForceQuit freezes the game once the board comes in; NetErrorQuit passes an empty
      // action.
      return SlideIn(eventCode == ErrorForceQuit ? FreezeGame : Action());
    case UIEventCode::ShowErrorWindow:
      return ShowErrorWindow(text);
    case GameVersionNotExist:
      return AskToUpdate(text);
    default:
      // Of the events bound in OnCreate, DownTipsShow is the one that gets here.
      return ShowDownloadTip(text, [this] { CancelQuit(); }, [this] { ReturnApp(); });
  }
}

void AlertPanel::AskToQuit(const std::string& text) {
  // ShowErrorWindow sets this flag and dresses the board as a notice, so both buttons are asked
  // for again.
  if (main.isThemeGameWindow) {
    SetMessage(kQuitQuestion);
    ShowBothButtons();
  }
  // Its counterpart is the GameContinue that CancelQuit sends.
  DispatchUIEvent(GamePause);
  Log("当前Time.timeScale ={}", Get<Clock>().timeScale);
  SetMessage(text);
  SlideIn(FreezeGame);
}

void AlertPanel::ShowErrorWindow(const std::string& text) {
  main.isThemeGameWindow = true;
  ShowNotice(text);
  Dress(confirmBtn, LoadResources::ins().Confirm_new);
  Bind(confirmBtn, [this] { CancelQuit(); });
  SlideIn();
}

void AlertPanel::AskToUpdate(const std::string& text) {
  Log("{}", text);
  SetMessage(text);
  ShowBothButtons();
  // Must precede the next three lines, since it binds both buttons and dresses confirm. Here the
  // cancel button means "update" and leaves with "1", while confirm leaves with the default "0".
  BindDefaults();
  Bind(cancelBtn, [this] { ReturnApp("1"); });
  Dress(cancelBtn, LoadResources::ins().alertUpdate);
  Dress(confirmBtn, LoadResources::ins().alertExit);
  SlideIn(FreezeGame);
}

void AlertPanel::CancelQuit() {
  // Given to SlideOut instead of being done at once, so that the buttons keep their meaning while
  // the board is still moving.
  SlideOut([this] {
    BindDefaults();
    DispatchUIEvent(AlertPanelCancel);
    DispatchUIEvent(GameContinue);
  });
}

bool AlertPanel::IsFlowChallenge() const { return main.isSpecialTheme == "4" && IsTemplateChallengeCourse(main); }

Routine AlertPanel::ShowTryOrTestView(const Sprite* title) {
  const auto& art = LoadResources::ins();
  // Both pictures have to be there before the curtain is shown, or it would come up without its
  // pattern.
  co_await Loaded(art.challengetaskPracticeBG, art.expand);
  alertMask->SetSprite(art.challengetaskPracticeBG);
  alertMask->color = kWhite;
  alertMask->mode = ImageMode::Tiled;
  alertMask->pixelScale = 1;
  if (title) ShowWhenLoaded(levelBG, *title);
  alertMask->node().SetActive(true);
  co_await BoardMoveUp();
  alertMask->node().SetActive(false);
}

TweenSequence AlertPanel::BoardMoveUp() {
  // The time counts twice, as a wait and as the length of the move: 1.5 takes 3 seconds in all, 1
  // takes 2 and 0.1 takes 0.2.
  const auto lift = [this](float seconds, Ease ease) {
    return tween::Sequence(*this).Wait(seconds).Append(
        tween::MoveLocal(alertMask->node(), kCurtainUp, seconds).Ease(ease));
  };
  constexpr float kSlow = 1.5f, kOpening = 1, kQuick = 0.1f;
  const bool isFirst = levelProgress.CurrQuesIndex == 1;
  // The loading scene and the first question of a flow challenge lift slowly. Otherwise a first
  // question of theme "0" gets the middle speed, and the rest the quick one.
  if (main.currentScene == SceneIndex::LoadScene || (isFirst && IsFlowChallenge())) return lift(kSlow, Ease::OutQuad);
  return isFirst && main.isSpecialTheme == "0" ? lift(kOpening, Ease::InBack) : lift(kQuick, Ease::OutQuad);
}

Routine AlertPanel::StartPlayAudio(SceneIndex scene) {
  co_await PlayIntro();
  if (std::ranges::count(kScenesBehindCurtain, scene)) BoardMoveUp();
  if (!std::ranges::count(kScenesWithEntrance, scene)) co_return;
  // Set before the event goes out, so that a listener which asks introIsOver() gets true.
  introOver = true;
  DispatchUIEvent(StartAudioPlayEnd);
}

// A festival of "1" comes before the theme. A theme that matches no branch waits for nothing, and
// the intro is over at once.
Routine AlertPanel::PlayIntro() {
  if (main.isFestival == "1") {
    alertMask->node().SetActive(true);
    audioTimeLen = kFestivalIntroSeconds;
    co_await Seconds(audioTimeLen);
  } else if (main.isSpecialTheme == "0" || IsFlowChallenge()) {
    const bool isSmallLesson = isSmallAge && main.isSpecialTheme == "0";
    // Later lines win: a small lesson with gameType "1" first gets GiveItAtry, but if isFestival
    // is "2" it ends with ChallengeBig.
    SoundEnum voice = isSmallLesson ? SoundEnum::ChallengeSmall : SoundEnum::ChallengeBig;
    if (main.gameType == "1") voice = SoundEnum::GiveItAtry;
    if (isSmallLesson && main.isFestival == "2") voice = SoundEnum::ChallengeBig;
    if (!isSmallLesson) CheckPromotion();
    alertMask->node().SetActive(true);
    AudioManager::Instance().PlayAudio(voice);
    audioTimeLen = AudioManager::Instance().GetAudioPlayTime(voice);
    co_await Seconds(audioTimeLen);
  } else if (main.isSpecialTheme == "4") {
    co_await Seconds(kFlowIntroSeconds);
  }
}

void AlertPanel::CheckPromotion() const {
  if (!IsOneOf(main.isFestival, "3", "4") || main.bigChallenge != "1") return;
  Log("改版前大挑战促活活动入口==");
  UpLoadActive::ins().JudgeActiveRequest(promotion::kChallenge);
}

}  // namespace tumbo
