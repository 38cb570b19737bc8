#include "games/record/sound_rec_controller.h"

#include "assets/load_resources.h"
#include "core/requests.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "ui/course_scene.h"
#include "ui/mic_permission.h"
#include "ui/picture_card.h"
#include "util/recorder.h"

namespace tumbo {
namespace {

constexpr char kLoadError[] = "资源加载错误024";
constexpr char kSavedSequence[] = "EndOfRecording";
constexpr Vec2 kWindowSize{1066, 800};

// The sound button's animations, by position.
constexpr int kRecordingStarts = 0, kRecordingGoesOn = 1, kRecordingSaved = 2;

}  // namespace

SoundRecClickHandle::SoundRecClickHandle(SkeletonView& spineAni, std::vector<ClipRef> audioClips)
    : TapStory(spineAni, std::move(audioClips)) {
  using enum NoOperationRemindType;
  const auto type = Main::Instance().noOperationRemindType;
  if (type != SmallAge && type != OldAgeAndSmallAge) return;
  onReminder.Connect(*this, [] { AudioManager::Instance().PlayAudio(SoundEnum::ClickRemind); });
}

void SoundRecController::OnStart() {
  GetMainInfo();
  main.currentScene = SceneIndex::SoundRecGame;
  CurAudioSource = node().Add<SoundSource>();
  soundBtn->onClick.Connect(*this, [this] { PlayRecordAudio(); });
  StartRoutine(RecordIE(RecordRequest, {"RecordRequestOldStore"}));
  StartRoutine(NextLevelResLoad());
  StartRoutine(ShowSharedArt());
  if (levelProgress.CurrQuesIndex == 1) DispatchUIEvent(UIEventCode::StartPlayAudio, SceneIndex::SoundRecGame);
  StartRoutine(Run());
}

bool SoundRecController::HasRecordPhase(std::string_view type) { return IsOneOf(type, "0", "1", "2"); }

Routine SoundRecController::Run() {
  const std::string resType = testDetail().quesContents->type;
  if (!co_await Opening()) co_return;
  // Nothing follows the opening of a kind that the game does not know; the return button leads out.
  if (!HasRecordPhase(resType)) co_return LogError("no record phase for type {}", resType);
  if (resType == "1") co_await VideoPlay();
  if (resType == "2" && !co_await Guide()) co_return;
  co_await Record2Loop();
}

Routine SoundRecController::ShowSharedArt() {
  const auto& art = LoadResources::ins();
  ShowWhenLoaded(haloImg, art.halo);
  ShowWhenLoaded(ReminderSaved, main.isSpecialTheme == "4" ? art.posterRemind_2309 : art.posterRemind);
  const Sprite& sheet = Tools::IsPhone() ? art.soundRec_phone_white : art.soundRec_ipad;
  co_await Loaded(sheet);
  for (const auto& image : {soundRecBg, hollowedBg}) {
    image->SetSprite(sheet);
    image->node().size = sheet.size() * Tools::ScreenHeight() / sheet.size().y;
  }
  co_await Loaded(art.luyin_small);
  soundVolumeSke->SetData(art.luyin_small);
}

Task<bool> SoundRecController::Opening() {
  constexpr float kOpeningHeight = 1200;
  const auto assets = co_await GetABPack("record", kLoadError);
  if (!assets) co_return false;
  const AnimatedStage stage = BuildAnimatedStage(*safeArea, *assets, ScreenSize());
  stage.SetScale(Vec2(Tools::ScreenHeight() / kOpeningHeight));
  InitDragSpine(*stage.action, assets->audioClips);
  co_await CourseShell::Instance().WaitForIntro();
  co_await stage.action->Play(0);
  Log("开机动画播放结束");
  stage.Destroy();
  co_return true;
}

// A video that cannot be played is passed over, so that the child still gets to speak.
Routine SoundRecController::VideoPlay() {
  const FileRecord& video = testDetail().quesContents->video;
  const std::string videoUrl = videoLocalFlag == 1 ? video.url : video.localPath;
  Log("videoUrl=\n{}", videoUrl);
  if (videoUrl.empty()) co_return;

  Log("准备播放");
  const auto prepared =
      videoUrl.starts_with("http")
          ? panels->PrepareBytes((co_await Send(WithHeaders(Headers::Referer, {.url = videoUrl}))).body)
          : panels->Prepare(WithoutPrefix(videoUrl, "file://"));
  if (!prepared) co_return;
  Log("加载好了,播放");
  panels->node().SetActive(true);
  panels->Play();
  const int videolength = std::max(RoundedSeconds(panels->length()), 1);
  co_await Until([&] { return RoundedSeconds(panels->time()) >= videolength || panels->time() >= panels->length(); });
  Log("看完视频");
  Log("视频结束===============");
  panels->node().SetActive(false);
  panels->Close();
}

Task<bool> SoundRecController::Guide() {
  const auto assets = co_await GetABPack("record1", kLoadError);
  if (!assets) co_return false;
  const AnimatedStage stage = BuildInWindow(*assets);
  SkeletonView& action = *stage.action;
  hollowedBg->node().SetActive(true);
  co_await action.node().Add<SoundRecClickHandle>(action, assets->audioClips).Play();

  if (assets->action->animations.size() == 1) {
    Log("只有一个动画");
    if (!testDetail().quesContents->subButten) action.PlayEmpty(1);
  } else {
    action.node().SetActive(false);
  }
  // Its scenery fills the window until the next stage is there.
  action.node().parent()->DestroyAfter(1);
  co_return true;
}

// The record phase, in which the animation's events play the prompts and the first of them starts the microphone.
Routine SoundRecController::Record2Loop() {
  hollowedBg->node().SetActive(false);
  soundRecBg->node().SetActive(true);
  gameArea->SetActive(true);
  const auto assets = co_await GetABPack("record2", kLoadError);
  if (!assets) co_return;
  SkeletonView& recordSke = *BuildInWindow(*assets).action;
  recordSke.eventFired.Connect(*this, [this, clips = assets->audioClips](const SkeletonEvent& event) {
    HandleAnimationStateEventRecord2(clips, event.name);
  });
  co_await recordSke.Play(0);
  Log("停止录音..........");
  StopRecordAudio();
  // An animation that never prompted must not leave the question open.
  if (!alreadyStartRecord && MayRecord()) StartRoutine(StartRecordAudio(0));
}

AnimatedStage SoundRecController::BuildInWindow(const StageAssets& assets) {
  constexpr float kPadSheetHeight = 1121, kPhoneShift = -94, kPadShift = -78;
  const bool isPhone = Tools::IsPhone();
  const float scale = Tools::ScreenHeight() / (isPhone ? kWindowSize.y : kPadSheetHeight);
  Log("缩放={}", scale);
  const AnimatedStage stage = BuildAnimatedStage(Builder(*safeArea).Child("Window", kFill), assets, kWindowSize);
  stage.SetScale(Vec2(scale));
  stage.SetPosition({Tools::valueAdapt(isPhone ? kPhoneShift : kPadShift), 0});
  return stage;
}

void SoundRecController::HandleAnimationStateEventRecord2(const std::vector<ClipRef>& audioClips,
                                                          const std::string& eventName) {
  // What sounds while the child speaks must not drown it out.
  constexpr float kBackgroundVolume = 0.3f;
  for (const ClipRef& clip : audioClips) {
    if (clip->name != eventName || !MayRecord()) continue;
    const bool isPrompt = clip == audioClips.front();
    audioManager.PlayAssetBundleAudio(clip, isPrompt ? 1 : kBackgroundVolume);
    // The recording counts as started as soon as it is planned, not when the prompt has ended: a prompt that comes
    // again meanwhile would plan a second take of the one microphone, saved and reported twice.
    if (isPrompt && !alreadyStartRecord) StartRoutine(StartRecordAudio(clip->length()));
  }
}

Routine SoundRecController::StartRecordAudio(float promptSeconds) {
  constexpr float kSecondHalfMargin = 0.1f;
  alreadyStartRecord = true;
  Log("{}秒之后开始录音", promptSeconds);
  co_await Seconds(promptSeconds);

  Log("开始录音..........");
  soundVolumeSke->PlayThenLoop(kRecordingStarts, kRecordingGoesOn);
  HaloImgLoop();
  CurAudioSource->clip = co_await RecordTake(
      {.shouldStop = [this] { return isMicRecordFinished; }, .secondHalfMargin = kSecondHalfMargin});
  SetImgActive();
  answerFile.Save(*CurAudioSource->clip);
  RestartRoutine(EndOfRecording(), kSavedSequence);
}

void SoundRecController::HaloImgLoop() {
  constexpr float kFadeSeconds = 0.5f;
  constexpr int kBlinks = 60;
  haloImg->color.a = 1;
  sequence = tween::Sequence(*this)
                 .Append(tween::Fade(haloImg, 0, kFadeSeconds))
                 .Append(tween::Fade(haloImg, 1, kFadeSeconds))
                 .Loops(kBlinks);
}

void SoundRecController::SetImgActive() {
  sequence.Kill();
  tween::Fade(haloImg, 0, 0.5f);
}

void SoundRecController::PlayRecordAudio() {
  soundBtn->interactable = false;
  if (!CurAudioSource->clip) return;
  CurAudioSource->Play();
  RestartRoutine(EndOfRecording(), kSavedSequence);
}

Routine SoundRecController::EndOfRecording() {
  constexpr float kShownSeconds = 3.5f, kFadeSeconds = 2, endTime = 1;
  soundVolumeSke->Play(kRecordingSaved);
  tween::Kill(ReminderSaved);
  ReminderSaved->color.a = 1;
  // A festival keeps no recordings, so it must not say that it has; nor may a take that could not be saved.
  ReminderSaved->node().SetActive(!IsOneOf(main.isFestival, "1", "2") && answerFile.isSaved());
  co_await Seconds(kShownSeconds);
  tween::Fade(ReminderSaved, 0, kFadeSeconds).OnComplete(*this, [this] { ReminderSaved->node().SetActive(false); });
  Log("录音播放结束");
  co_await Seconds(endTime);
  SetAnswerOver();
}

void SoundRecController::SetAnswerOver() {
  auto& shell = CourseShell::Instance();
  // A replay after the report runs the saved sequence again, but reports nothing more: the results count every report,
  // so a second one would count this one question twice and show its stars twice.
  if (shell.isAnswered()) return;
  answerFile.Upload();
  shell.RecordAnswer(true);
  DispatchUIEvent(UIEventCode::CloseAudio);
  shell.RewardAndAdvance();
}

}  // namespace tumbo
