#include "games/record/picture_talk.h"

#include "assets/load_resources.h"
#include "engine/scene/clock.h"
#include "ui/course_scene.h"
#include "ui/mic_permission.h"
#include "util/recorder.h"

namespace tumbo {
namespace {

constexpr char kLeadIn[] = "LeadIn", kPlayback[] = "Playback";
constexpr float kSettleMix = 1;

Routine ShowSkeleton(Handle<SkeletonView> view, const SkeletonRef* field) {
  if (!*field) co_await Loaded(*field);
  view->SetData(*field);
}

}  // namespace

void RecordToggle::OnStart() {
  Log("录音最大时长为: {}", screen->testDetail().quesContents->maxDuration);
  onChange.Connect(*this, [this](bool isOn) { Switch(isOn); });
}

void RecordToggle::OnUpdate() {
  if (isOn() && (totalRecordingTime -= DeltaTime()) <= 0) SetOn(false);
}

void RecordToggle::Switch(bool isOn) {
  DispatchUIEvent(UIEventCode::CloseOldAgeRemind);
  IgnoreTaps();
  DispatchUIEvent(UIEventCode::CloseRemind);
  if (!isOn) {
    skeletonGraphic().PlayEmpty(kSettleMix);
    return screen->StopRecord(totalRecordingTime <= 0);
  }
  totalRecordingTime = static_cast<float>(screen->testDetail().quesContents->maxDuration);
  MayRecord() ? screen->StartRecording() : SetOnSilently(false);
}

// Children tap twice, which would end the recording as it begins.
void RecordToggle::IgnoreTaps() {
  constexpr float kDeafSeconds = 1;
  skeletonGraphic().hitTarget = false;
  CancelDelayed();
  After(kDeafSeconds, [this] { skeletonGraphic().hitTarget = true; });
}

void PictureTalk::OnStart() {
  GetMainInfo();
  BindUIEvent({UIEventCode::StartVolumeOver});
  audioPlayBtn->onClick.Connect(*this, [this] { StartPlayback(); });
  confirmBtn->onClick.Connect(*this, [this] { StartRoutine(Confirm()); });
  StartRoutine(AskForMicrophone());
  StartRoutine(Open());
}

void PictureTalk::ExecuteUIEvent(UIEventCode, const EventData& data) {
  if (data.Or(false)) RemindToRecord();
}

Routine PictureTalk::Open() {
  constexpr float kIntoTheLift = 1;
  Prepare();
  auto& shell = CourseShell::Instance();
  curtain = StartRoutine(shell.Open(SceneIndex::RecordOldAge));
  if (levelProgress.CurrQuesIndex == 1) {
    co_await Until([&shell] { return shell.alertPanel->introIsOver(); });
    co_await Seconds(kIntoTheLift);
  } else {
    co_await Until([this] { return curtainIsUp(); });
  }
  co_await GameStart();
}

Routine PictureTalk::AskForMicrophone() {
  constexpr float kIntroSeconds = 5;
  Log("main.isSpecialTheme = {}", main.isSpecialTheme);
  Log("levelProgress.CurrQuesIndex = {}", levelProgress.CurrQuesIndex);
  PermissionPlan plan{noticeKey};
  if (main.isSpecialTheme == "0" && levelProgress.CurrQuesIndex == 1) plan = {noticeKey, kIntroSeconds, kIntroSeconds};
  return RecordIE(RecordRequest, plan);
}

void PictureTalk::ShowButtons(const SkeletonRef& record, const SkeletonRef& playback) {
  StartRoutine(ShowSkeleton(recordTog->node().Get<SkeletonView>(), &record));
  StartRoutine(ShowSkeleton(playbackSign(), &playback));
}

void PictureTalk::ChangeImgRaycast(bool open) {
  playbackSign().hitTarget = open;
  CourseShell::Instance().volumeBtn->Get<Image>()->hitTarget = open;
}

void PictureTalk::StartRecording() {
  audioManager.StopClipsWithoutBGM();
  StopRoutine(kPlayback);
  RestartRoutine(BeginRecording(), kLeadIn);
}

void PictureTalk::StopRecord(bool byTimeLimit) {
  isMicRecordFinished = true;
  ChangeImgRaycast(true);
  if (byTimeLimit) return;
  StopRoutine(kLeadIn);
  CancelLeadIn();
}

Routine PictureTalk::BeginRecording() {
  co_await LeadIn();
  // The last take may still be reading its tail. Started beside it, a second capture would share the microphone,
  // and the first one's end would save its take and bring the confirm button back in the middle of the new one.
  if (capture.IsRunning()) co_await capture;
  // When the time ran out meanwhile, the shortest of takes still lets the child confirm.
  isMicRecordFinished = !recordTog->isOn();
  if (!isMicRecordFinished) recordTog->ShowRecording();
  ChangeImgRaycast(isMicRecordFinished);
  capture = StartRoutine(StartRecord());
}

Routine PictureTalk::StartRecord() {
  if (std::exchange(waitPlayAudio, nullptr)) Log("清除上一次音频");
  playbackSign().PlayEmpty(kSettleMix);
  ShowCapture(true);
  waitPlayAudio = co_await RecordTake({.shouldStop = [this] { return isMicRecordFinished || gameOver; }});
  Log("录音结束");
  DispatchUIEvent(UIEventCode::CloseRemind);
  ShowCapture(false);
  answerFile.Save(*waitPlayAudio);
  OnTakeSaved();
}

void PictureTalk::StartPlayback() {
  // Not while the button is on or counting down, when the take would play into the microphone and the next take would
  // begin over it; nor once confirmed, when the screen is leaving.
  if (waitPlayAudio && !recordTog->isOn() && !IsRoutineRunning(kLeadIn) && !gameOver) {
    RestartRoutine(PlayRecordAudio(), kPlayback);
  }
}

Routine PictureTalk::PlayRecordAudio() {
  ShowPlayback(true);
  ChangeImgRaycast(false);
  Log("播放录制完成的音频,时长={}", waitPlayAudio->length());
  audioManager.PlayAssetBundleAudio(waitPlayAudio);
  co_await Seconds(waitPlayAudio->length());
  Log("播放完音频.打开射线");
  ShowPlayback(false);
  playbackSign().PlayEmpty(kSettleMix);
  ChangeImgRaycast(true);
}

Routine PictureTalk::Confirm() {
  // A second tap before the blocker is up would send the take and the answer twice.
  if (std::exchange(gameOver, true)) co_return;
  auto& shell = CourseShell::Instance();
  shell.BlockTouches(true);
  StopRoutine(kLeadIn);
  CancelLeadIn();
  answerFile.Upload();
  shell.RecordAnswer(true);
  if (!main.bigAgeAniStop) {
    DispatchUIEvent(UIEventCode::CurrentGameEndAni);
    co_await Leave();
  }
  shell.Advance();
}

}  // namespace tumbo
