// The read-aloud game's voices, its guide, and what its record and play buttons do.
#include "engine/io/store.h"
#include "engine/tween/tween.h"
#include "games/record/game_controller.h"
#include "util/kiv_tool.h"

namespace tumbo {
namespace {

constexpr int kNextPrompt = 1, kAgainPrompt = 3, kListenPrompt = 6;
constexpr const char* kGuideKeys[] = {"LYGuideBool", "LYEndGuideBool", "LYAgainGuideBool"};

}  // namespace

// The game has one voice: whatever it says next cuts off what it was saying.
void GameController::Speak(Routine voice) {
  Hush();
  StartRoutine(std::move(voice), kVoice);
}

void GameController::Hush() {
  StopRoutine(kVoice);
  audioSource->Stop();
  for (const auto& sign : {SuonaAnim1, SuonaAnim}) {
    if (sign) sign->PlayEmpty();
  }
}

Routine GameController::Say(std::string url) {
  const auto clip = co_await FetchClip(std::move(url));
  if (!clip) co_return LogError("_PlayLocalSE error = {}", clip.failure().reason);
  audioSource->Play(*clip);
  co_await Seconds((*clip)->length());
}

Routine GameController::SayOnly(const JsonList<model::RecordSoundVLK>& sounds, std::string_view whenMissing) {
  if (sounds.size() != 1) co_return LogError("{}", whenMissing);
  co_await Say(sounds.front().localPath);
}

Routine GameController::ReadModel(Handle<SkeletonView> sign) {
  Log("范文的音频时间为{}", recordTime);
  if (sign) sign->Loop(0);
  // The joining page may have no entry of its own, and so no model reading to play.
  static const JsonList<model::RecordSoundVLK> kNoReading;
  const auto& pages = testDetail().quesContents->pageList;
  co_await SayOnly(numberPag < std::ssize(pages) ? pages[numberPag].textAudioList : kNoReading, "范文音频地址为空");
  if (sign) sign->PlayEmpty();
}

void GameController::AssemblyAvailable(bool enable, Buttons buttons) {
  Log("{}", enable ? "恢复功能" : "失去功能");
  for (const auto& button : buttons) button->interactable = enable;
}

void GameController::ShowPlayButton() {
  const bool isRecorded = files->Has(numberPag);
  Log("{}{}", isRecorded ? "录音文件，播放按钮为彩色,路径为" : "没有录音文件，播放按钮为灰色,路径为",
      files->PathOf(numberPag).string());
  ShowReadAloudPicture(BoFangButton->node(), isRecorded ? "broadcastButton.png" : "broadcastButton1.png");
}

bool GameController::Needs(Guide guide) const { return !Prefs().Has(kGuideKeys[static_cast<int>(guide)] + main.webID); }

void GameController::MarkDone(Guide guide) const {
  Prefs().SetInt(kGuideKeys[static_cast<int>(guide)] + main.webID, 1);
}

void GameController::Point(const Button& target, int prompt) {
  GuideHandShow(target.node());
  Speak(Say(KivTool::StreamingAssetsPathSet(fmt::format("NewRecordGameVLK/Audio/{}.mp3", prompt))));
}

void GameController::GuideHandShow(const Node& target) {
  constexpr float kBlinkSeconds = 0.7f;
  Node& hand = guideHand->node();
  hand.anchorMin = hand.anchorMax = target.anchorMin;
  hand.position = {0, -target.size.y / 7};
  hand.SetActive(true);
  tween::Kill(guideHand);
  guideHand->color.a = 0;
  tween::Fade(guideHand, 1, kBlinkSeconds).Loops(kForever, Yoyo);
}

void GameController::LyButton() {
  Log("录音时长为{}", recordTime);
  HideHand();
  Hush();
  StopPlayback();
  AssemblyAvailable(!IsGuiding(), {NextButton, Example1});
  AssemblyAvailable(!IsGuiding() && files->Has(numberPag), {BoFangButton});
  recorder->Start(*files, numberPag, recordTime + static_cast<float>(CurrentPage().soundTime));
}

// The child's second tap, or the end of the page's time.
void GameController::OnClickLyButton() {
  if (main.isAwardAnimation) RestartRoutine(awardIE(), "award");
  Log("StopButton onClick");
  recorder->StopAndSave();
  ShowReadAloudPicture(BoFangButton->node(), "broadcastButton.png");
  AssemblyAvailable(false, {BoFangButton});
  AssemblyAvailable(!IsGuiding(), {Example1, NextButton});
  if (!IsGuiding()) return;
  AssemblyAvailable(false, {Example, ClickrecordButton});
  Point(*BoFangButton, kListenPrompt);
}

Routine GameController::awardIE() {
  const FileRecord& awardAudio = testDetail().quesContents->awardAudio;
  Log("奖励音频的地址{}", std::string_view(awardAudio.url));
  Speak(Say(awardAudio.localPath));
  if (!AwardAnimation) co_return;
  Log("奖励动画进行中");
  AwardAnimation->node().SetActive(true);
  co_await AwardAnimation->Play("open");
  AwardAnimation->node().SetActive(false);
}

void GameController::PressHorn() {
  Log("点击了范文按钮");
  recorder->StopAndDrop();
  StopPlayback();
  Speak(ReadModel(SuonaAnim1));
}

void GameController::PressPlay() {
  if (IsGuiding()) AssemblyAvailable(false, {BoFangButton, NextButton, ClickrecordButton, Example1});
  if (isSynthesisPage() && Needs(Guide::Synthesis)) {
    AssemblyAvailable(true, {NextButton, ButtonAngin});
    MarkDone(Guide::Synthesis);
  }
  HideHand();
  recorder->StopAndDrop();
  Hush();
  Log("当前的页面是第{}页", numberPag + 1);

  playbackPaused = isPlayingBack();
  ShowReadAloudPicture(BoFangButton->node(), playbackPaused ? "broadcastButton.png" : "pause.png");
  if (playbackPaused) {
    Log("暂停播放录音");
    lyaudioSource->Pause();
  } else if (IsRoutineRunning(kPlayback) && (numberPag == 0 || isSynthesisPage())) {
    Log("继续播放录音");
    lyaudioSource->Resume();
  } else {
    lyaudioSource->Stop();
    RestartRoutine(isSynthesisPage() ? PlayAll() : PlayPage(), kPlayback);
  }
}

void GameController::StopPlayback() {
  if (!IsRoutineRunning(kPlayback)) return;
  StopRoutine(kPlayback);
  lyaudioSource->Stop();
  playbackPaused = false;
  ShowReadAloudPicture(BoFangButton->node(), "broadcastButton.png");
}

Routine GameController::PlayPage() {
  co_await PlaySEClipVLK(co_await files->Load(numberPag));
  if (!IsGuiding()) co_return;
  AssemblyAvailable(true, {NextButton});
  AssemblyAvailable(false, {Example1, ClickrecordButton, Example, BoFangButton});
  Point(*NextButton, kNextPrompt);
}

Routine GameController::JoinPages() {
  // The last page may still be on its way to its file, and the pages are joined from their files: without this wait
  // that page would be missing from the joined recording, and from its upload.
  co_await recorder->Pending();
  joined = co_await files->JoinAndUpload(QuestionNumber);
}

Routine GameController::PlayAll() {
  Log("进入播放合成页录音协程");
  // A routine of its own, so that stopping the playback does not stop the upload.
  if (joining.IsDone()) joining = StartRoutine(JoinPages());
  co_await joining;
  Log("{}", joined ? "播放合成页音频" : "本次无录音文件无法播放");
  co_await PlaySEClipVLK(joined);
  if (Needs(Guide::Again)) Point(*ButtonAngin, kAgainPrompt);
}

// Ends when the clip has played through, pauses and all; at once when there is none.
Routine GameController::PlaySEClipVLK(ClipRef clip) {
  if (clip) Log("播放录音的时间为{}", clip->length());
  lyaudioSource->Play(std::move(clip));
  if (playbackPaused) lyaudioSource->Pause();
  co_await lyaudioSource->Finished();
  Log("播放完成，恢复播放按钮设置");
  playbackPaused = false;
  ShowReadAloudPicture(BoFangButton->node(), "broadcastButton.png");
}

}  // namespace tumbo
