/*
 * Builds the controls shared by the course games and runs them from UI events. Build makes the
 * nodes; OnCreate copies the current question into main, dresses the screen and places the speaker
 * button; after that ExecuteUIEvent turns an event into a banner move, a reminder call or a voice.
 * A question's voice goes through PlayQuestion to Speak, which locks the speaker button, plays the
 * clip, waits out its length and then announces the end. volumeBtnCanClick, SCPeriodType and the
 * flags in Reminders carry the state between these steps.
 */
#include "ui/common_ui_control.h"

#include "assets/load_resources.h"
#include "core/audio_manager.h"
#include "core/tools.h"
#include "ui/hand_back.h"
#include "ui/palette.h"
#include "ui/widgets.h"

namespace tumbo {
namespace {

using enum UIEventCode;

// The return button, the banner and the volume button stand on one line. A younger child's speaker stands in its
// middle.
constexpr Vec2 kReturnAnchor{0.0212f, 0.87f};
constexpr Vec2 kVolumeAnchor{0.94f, kReturnAnchor.y};
// An anchor of 1 is the top edge, so at 1.2 the banner waits above the screen until TopicMove
// brings it down.
constexpr Vec2 kBannerWaitingAnchor{0.5f, 1.2f};
constexpr float kPadStripAnchor = 0.052f;
constexpr std::string_view kClassification = "17", kRecording = "10";

}  // namespace

Handle<CommonUIControl> CommonUIControl::Build(Builder canvas) {
  const auto controls = canvas.With<CommonUIControl>("CommonUI", kFill);
  const auto safe = controls.Child("SafeArea", kFill);
  controls->SliderRect = LevelStrip::Build(safe, kPadStripAnchor);

  const auto banner = safe.Image("Explain_BG", {.size = {1700, 200}}, {.mode = ImageMode::Sliced});
  AnchorAt(banner, kBannerWaitingAnchor);
  banner.Image("Rim", {.anchor = Anchor::Fill, .size = {10, 10}},
               {.art = "ui/frame", .border = 40, .color = palette::kYellow});
  controls->banner = banner;
  controls->bannerPicture = banner.Image("Image", {.at = {40, 0}, .size = {1440, 160}}, {.mode = ImageMode::Fit});

  const auto volume = safe.Button("VolumeBtn", {.size = {250, 250}});
  AnchorAt(volume, kVolumeAnchor);
  controls->volumeBtn = volume;
  controls->volumeSke = volume.With<SkeletonView>("Speaker", {.scale = 1.25f});

  controls->returnBtn = safe.Button("ReturnBtn", {.size = {180, 180}, .pivot = Vec2{0, 0.5f}}, {.art = "ui/return"});
  AnchorAt(controls->returnBtn->node(), kReturnAnchor);
  controls->returnBtn->node().Get<Image>()->sortingOrder = overlay::kReturnButton;

  controls->reminders = controls.Add<Reminders>();
  controls->reminders->handHandle = HandHint::Build(controls);
  return controls;
}

// GameMainPanel and alertPanel must be set by now: DressMainPanel and ShowLevelBG use them, and
// Build leaves them empty.
void CommonUIControl::OnCreate() {
  GetMainInfo();
  Adapt();
  BindUIEvent({GameStartPlayAudio, SCGameStartPlayAudio, DragGame_confirmBtnIsClick, AudioStop_AniStop,
               CurrentGameEndAni, UseAudioRemind, GameShowEndPanel, StopShowHand, CloseRemind, UpdateRemindTime,
               Game_startAni, OldAgeRemind, CloseOldAgeRemind});
  const TestDetails& question = testDetail();
  main.curr_testId = question.id;
  main.curr_quesType = question.quesType;
  main.curr_subType = question.subType;
  CheckCache();

  DressMainPanel();
  ShowLevelBG();
  LoadBanner();
  ShowWhenLoaded(returnBtn->node().Get<Image>(), LoadResources::ins().returnBtn);
  returnBtn->onClick.Connect(*this, [] { DispatchUIEvent(QuitShowAni); });
  // LoadBanner must have run: PlaceVolumeButton puts the button inside the banner only when that
  // is active.
  PlaceVolumeButton();
  volumeBtn->node().SetActive(question.quesContents->type == "0" && question.quesType != kRecording);
  volumeBtn->onClick.Connect(*this, [this] { PressVolume(); });
  StartRoutine(CreatSpine());

  if (!isSmallAge) return;
  const std::string& music = question.quesContents->backMusic.localPath;
  music.empty() ? AudioManager::Instance().StopAllClips() : AudioManager::Instance().PlaySmallAgeBGM(music);
}

void CommonUIControl::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  switch (eventCode) {
    case GameStartPlayAudio:
      // Without a payload the button shows; a false one hides it, and Speak then plays the voice
      // with no lock and no animation.
      volumeBtn->node().SetActive(data.Or(true));
      return PlayQuestion(QuestionAudio());
    case SCGameStartPlayAudio:
      volumeBtn->node().SetActive(true);
      // Without its payload the event still shows the button, but starts no voice and keeps the
      // old phase.
      if (!data.If<SCTopicAudio>()) return;
      SCPeriodType = data.As<SCTopicAudio>().periodType;
      return PlayQuestion(PhaseAudio());
    case AudioStop_AniStop:
      return QuietSpeaker();
    case DragGame_confirmBtnIsClick:
      // Dead until QuietSpeaker runs, on AudioStop_AniStop or at the end of a voice.
      volumeBtnCanClick = false;
      return;
    case Game_startAni:
      SliderRect->GenerateCarouselMap(static_cast<int>(main.testDetails.size()), levelProgress.CurrQuesIndex);
      return TopicMove();
    case CurrentGameEndAni:
      return TopicReturn();
    case UseAudioRemind:
      return reminders->Arm(data.Or<std::vector<Vec2>>({}));
    case UpdateRemindTime:
      return reminders->SetRemindTime(data.seconds());
    case CloseRemind:
      return reminders->Close();
    case OldAgeRemind:
      return reminders->StartOldAgePrompts();
    case CloseOldAgeRemind:
      return reminders->CutOldAgePrompts();
    case StopShowHand:
      reminders->showHand = false;
      return;
    case GameShowEndPanel:
      reminders->gameEnd = true;
      return;
    default:
      return;
  }
}

void CommonUIControl::PlaceVolumeButton() {
  constexpr float kPhoneScale = 0.8f, kPadScale = 0.6f;
  Node& button = volumeBtn->node();
  if (isSmallAge) {
    button.anchorMin.x = button.anchorMax.x = 0.5f;
    button.position = {};
  } else if (banner->node().active() && testDetail().quesType != kClassification) {
    // As a child of the banner, at the middle of its left edge, the button slides in and out with
    // it.
    button.SetParent(banner->node());
    AnchorAt(button, {0, 0.5f});
  }
  // Inside the banner a pad's button also takes LoadBanner's zoom of 1.2: 0.6 × 1.2 = 0.72 of
  // DesignScale.
  button.scale = Vec2(DesignScale() * (Tools::IsPhone() ? kPhoneScale : kPadScale));
}

Routine CommonUIControl::CreatSpine() {
  co_await Loaded(LoadResources::ins().volume);
  // OnCreate's routine and Speak can both be waiting here, so the data is set by whichever wakes
  // first.
  if (!volumeSke->data()) volumeSke->SetData(LoadResources::ins().volume);
}

void CommonUIControl::PressVolume() {
  if (!volumeBtnCanClick) return;
  reminders->CutOldAgePrompts();
  reminders->ChangeRemindTime();
  DispatchUIEvent(CutFirstRemind, reminders->audioDurationTime);
  PlayQuestion(main.curr_quesType == kClassification ? PhaseAudio() : QuestionAudio());
}

std::string CommonUIControl::QuestionAudio() const {
  const QuesContent& content = testDetail().quesContents;
  return content.audioList.empty() ? content.audio.localPath : content.audioList.front().localPath;
}

// Phase 0 gives the first explanation, 1 the second; any other number gives an empty path.
std::string CommonUIControl::PhaseAudio() const {
  const QuesContent& content = testDetail().quesContents;
  if (SCPeriodType == 0) return content.explainFstAudio.localPath;
  return SCPeriodType == 1 ? content.explainSndAudio.localPath : "";
}

void CommonUIControl::PlayQuestion(std::string path) {
  AudioManager::Instance().StopClipsWithoutBGM();
  // An earlier play keeps its end step: it still says, at its own time, that it is over.
  StartRoutine(Speak(std::move(path)));
}

// The path is taken by value because the coroutine outlives the call that started it.
Routine CommonUIControl::Speak(std::string path) {
  if (volumeBtn->node().active()) {
    volumeBtnCanClick = false;
    DispatchUIEvent(StartVolumeOver, false);
    if (!volumeSke->data()) co_await CreatSpine();
    volumeSke->Loop("animation");
  }
  Log("播放题目音频");
  const float length = co_await StartVoice(path);
  Log("题目时长={}", length);
  reminders->Hold();
  co_await Seconds(length);
  // After GameShowEndPanel the voice ends unannounced: no SoundOver is sent and the reminders are
  // not resumed.
  if (reminders->gameEnd) co_return;

  Log("题目音频播放完毕");
  QuietSpeaker();
  reminders->Resume();
  DispatchUIEvent(SoundOver, true);
  const bool hasOptionSounds = !testDetail().quesContents->audioList.empty();
  // The exchange stands first so that it runs on each pass. StartVolumeOver true follows the first
  // voice that plays out, and later ones only when the question has an audioList.
  if (std::exchange(firstClick, false) || hasOptionSounds) DispatchUIEvent(StartVolumeOver, true);
}

void CommonUIControl::QuietSpeaker() {
  volumeBtnCanClick = true;
  // AudioStop_AniStop can arrive before CreatSpine has set the data.
  if (volumeSke->data()) volumeSke->PlayEmpty(1);
}

}  // namespace tumbo
