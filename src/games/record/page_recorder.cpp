/*
 * Turns presses of the record button into saved pages, one capture at a time. Start shows the
 * ring, makes a fresh verdict and launches a capture that polls it. Stopping writes the verdict
 * and lets go of the session, so the button is idle at once while the capture winds down and then
 * saves or discards by itself.
 */
#include "games/record/page_recorder.h"

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "util/recorder.h"

namespace tumbo {

// Read at once rather than requested, so that a button never blinks and a late picture never replaces a newer one.
void ShowReadAloudPicture(Node& node, std::string_view name) {
  auto bytes = ReadFile(Engine::Current().config().packagedFolder / "NewRecordGameVLK/image" / name);
  const auto picture = bytes ? Texture::FromFileBytes(*std::move(bytes)) : bytes.failure();
  if (!picture) return LogError("cannot show {}: {}", name, picture.failure().reason);
  node.GetOrAdd<Image>().SetSprite(*picture);
}

void PageRecorder::Start(PageFiles files, int page, float seconds) {
  Log("开始录音");
  ShowRecording(true);
  tween::Value(*this, 0, 1, seconds, [this](float fill) { recordMask->fillAmount = fill; })
      .Ease(Ease::Linear)
      .OnComplete(*this, [this] { onTimeUp.Emit(); });
  session = std::make_shared<Verdict>(Verdict::Recording);
  // The old handle is passed in before it is replaced, so each capture waits for the one before
  // it.
  capture = StartRoutine(StartRecord(std::move(files), page, session, capture));
}

void PageRecorder::StopAndSave() {
  if (isRecording()) Log("存储开始");
  Stop(Verdict::Keep);
}

void PageRecorder::StopAndDrop() { Stop(Verdict::Drop); }

void PageRecorder::Stop(Verdict verdict) {
  if (!isRecording()) return;
  *std::exchange(session, nullptr) = verdict;
  tween::Kill(*this);
  ShowRecording(false);
}

Routine PageRecorder::StartRecord(PageFiles files, int page, std::shared_ptr<const Verdict> verdict,
                                  RoutineHandle earlier) {
  if (earlier.IsRunning()) co_await earlier;
  const ClipRef take = co_await RecordTake(
      {.shouldStop = [&] { return *verdict != Verdict::Recording; }, .onHalfBegun = [] { Log("录音正式开始===="); }});
  Log("录音结束");
  if (*verdict != Verdict::Keep) co_return;
  files.Save(page, *take);
  Log("存储结束");
  onSaved.Emit(page);
}

void PageRecorder::ShowRecording(bool recording) {
  constexpr float kSwollen = 1.25f, kBeatSeconds = 0.5f;
  ShowReadAloudPicture(*button, recording ? "Recording.png" : "RecordButton.png");
  recordMask->node().SetActive(recording);
  recordMask->fillAmount = 0;
  // Without this the endless pulse would go on overwriting the scale reset below.
  tween::Kill(button);
  button->scale = {1, 1};
  if (recording) tween::Scale(button, kSwollen, kBeatSeconds).Ease(Ease::Linear).Loops(kForever, Yoyo);
}

}  // namespace tumbo
