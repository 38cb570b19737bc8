/*
 * Stages the two picture-talk variants by overriding the steps of PictureTalk. Prepare fills in
 * the question and parks the moving parts out of sight, GameStart brings them back to where they
 * rested, and Leave sends them off. ShowCapture and ShowPlayback switch the display as a take or
 * its playback starts and ends.
 */
#include "games/record/record_manager.h"

#include "assets/load_resources.h"
#include "core/texture_cache.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

constexpr float kBelowScreen = -500;
constexpr float kOpeningSeconds = 1, kClosingSeconds = 0.75f;

}  // namespace

void RecordManager::Prepare() {
  CourseShell::Instance().BlockTouches(true);
  const auto& art = LoadResources::ins();
  ShowButtons(art.recordold_luyin, art.recordold_bofang);
  ShowWhenLoaded(recordHalo, art.halo);
  ShowWhenLoaded(playbackHalo, art.halo);

  std::vector<RecordTopicList> topics;
  for (const auto& topic : testDetail().quesContents->topicList)
    topics.push_back({topic.localPath, topic.size, topic.key});
  go = Instantiate(TopicPanel::TemplateFor(topics.size()), *group);
  go->Get<TopicPanel>()->Init(topics);

  // The resting height must be read before the group drops to -500, because GameStart tweens back
  // to it. With bigAgeAniStop nothing is parked, and GameStart skips the tweens to match.
  btnGroupY = btnGroup->position.y;
  if (main.bigAgeAniStop) return;
  go->scale = {0, 0};
  btnGroup->position.y = kBelowScreen;
}

Routine RecordManager::GameStart() {
  if (!main.bigAgeAniStop) {
    // Runs beside the scaling and lasts as long, so awaiting the scaling covers both.
    tween::MoveY(btnGroup, btnGroupY, kOpeningSeconds);
    co_await tween::Scale(go, 1, kOpeningSeconds);
  }
  co_await CourseShell::Instance().Ask(Defines::RecordGame, "Record");
}

Routine RecordManager::LeadIn() {
  textBoard->SetActive(true);
  for (const char* count : {"3", "2", "1"}) {
    countDownText->text = count;
    co_await Seconds(1);
  }
  textBoard->SetActive(false);
}

void RecordManager::ShowCapture(bool running) {
  confirmBtn->node().SetActive(!running);
  audioPlayRect->SetActive(!running);
  DispatchUIEvent(UIEventCode::RecordingCloseRaycast, !running);
  if (!running) return KillHalo(*recordHalo);
  DispatchUIEvent(UIEventCode::CloseRemind);
  Halo(*recordHalo, static_cast<float>(testDetail().quesContents->maxDuration));
  Log("开始录音");
}

void RecordManager::ShowPlayback(bool running) {
  recordRect->SetActive(!running);
  if (!running) return KillHalo(*playbackHalo);
  playbackSign().Play("animation");
  Halo(*playbackHalo, waitPlayAudio->length());
}

Routine RecordManager::Leave() {
  tween::MoveY(btnGroup, kBelowScreen, kClosingSeconds);
  co_await tween::Scale(go, 0, kClosingSeconds);
}

// One swell and shrink takes 1.5 + 0.5 = 2 seconds, so 30 seconds give 15 loops; 5 seconds give
// 2.5, which rounds to the even 2 by default. Both halos share haloSeq, so the running one is
// killed first. The scale restarts at 1 because a killed tween can leave the ring swollen.
void RecordManager::Halo(Image& halo, float time) {
  constexpr float kSwollen = 1.5f, kSwellSeconds = 1.5f, kShrinkSeconds = 0.5f;
  Log("开启光环");
  Node& ring = halo.node();
  ring.SetActive(true);
  ring.scale = {1, 1};
  haloSeq.Kill();
  haloSeq = tween::Sequence(*this)
                .Append(tween::Scale(ring, kSwollen, kSwellSeconds))
                .Append(tween::Scale(ring, 1, kShrinkSeconds))
                .Loops(RoundedSeconds(time / (kSwellSeconds + kShrinkSeconds)), Yoyo);
}

void RecordManager::KillHalo(Image& halo) {
  halo.node().SetActive(false);
  haloSeq.Kill();
}

void OldRecordManager::Prepare() {
  const QuesContent& content = testDetail().quesContents;
  ShowButtons(LoadResources::ins().luyin, LoadResources::ins().oldage);
  ShowPicture(mainImgBG, content.topic, true);
  mainImgAudioBtn->path = content.sound.url;
  mainImgAudioBtn->node().SetActive(!content.sound.url.empty());
  mainImgAudioBtn->onClick.Connect(*this, [this] { mainImgAudioBtn->Play(); });
  // Each exchange keeps the resting x and parks the part in one step, the picture 2500 to the left
  // and the buttons 2500 to the right.
  mainImgX = std::exchange(mainImgRect->position.x, -kSlideDistance);
  btnGroupX = std::exchange(btnGroup->position.x, kSlideDistance);
}

Routine OldRecordManager::GameStart() {
  // Prepare has parked the parts even with bigAgeAniStop, so the slide is still needed then, in 0
  // seconds. Questions after the first do not wait for it.
  const Tween opening = Slide(mainImgX, btnGroupX, main.bigAgeAniStop ? 0 : kOpeningSeconds);
  if (levelProgress.CurrQuesIndex == 1) {
    co_await opening;
    co_await Until([this] { return curtainIsUp(); });
  }
  DispatchUIEvent(UIEventCode::GameStartPlayAudio);
}

Routine OldRecordManager::PointAtRecordButton() {
  Log("0秒后第一次提醒出现");
  co_await NextFrame();
  ChangeRemindTime();
  if (main.UseHandRemidng) {
    Log("开启小手提示");
    DispatchUIEvent(UIEventCode::UseAudioRemind, std::vector{recordTog->node().worldPosition()});
  }
  // As good as counted out, so the first reminder comes a second from now.
  Log("延迟时间{}", audioDurationTime - 1);
  DispatchUIEvent(UIEventCode::UpdateRemindTime, audioDurationTime - 1);
}

void OldRecordManager::ShowCapture(bool running) {
  if (running) mainImgAudioBtn->ShowIdle();
}

// The confirm button comes with the playback, which OnTakeSaved starts, and stays when the
// playback ends.
void OldRecordManager::ShowPlayback(bool running) {
  if (!running) return;
  playbackSign().Loop("animation");
  confirmBtn->node().SetActive(true);
}

void OldRecordManager::ChangeImgRaycast(bool open) {
  PictureTalk::ChangeImgRaycast(open);
  mainImgAudioBtn->SetOpen(open);
}

// Returns the picture's tween alone; the buttons move for the same time, so awaiting it covers
// both.
Tween OldRecordManager::Slide(float pictureX, float buttonsX, float seconds) {
  tween::MoveX(btnGroup, buttonsX, seconds);
  return tween::MoveX(mainImgRect, pictureX, seconds);
}

}  // namespace tumbo
