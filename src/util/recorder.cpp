/*
 * Records by polling: RecordTake waits for one half of the ring after another, and each wait calls
 * Capture::Listen, which also collects the new samples. At the end of a half shouldStop decides
 * whether another follows; Finish then shapes the samples into a clip.
 */
#include "util/recorder.h"

#include "core/host.h"
#include "engine/audio/microphone.h"

namespace tumbo {
namespace {

constexpr int kRingSeconds = 2;

// Copies from the ring in every frame, so nothing depends on reaching a half before it is written over.
class Capture {
 public:
  explicit Capture(const RecordingPlan& plan) : plan(plan), ring(microphone.Start(kRingSeconds, plan.rate)) {}

  const ClipRef& buffer() const { return ring; }
  bool isOpen() const { return microphone.IsFilling(ring); }

  // Whether that many halves have ended.
  bool Listen(int halves) {
    // A lost microphone counts as the end of the half, so the wait cannot hang; RecordTake's loop
    // then sees it closed.
    if (!isOpen()) return true;
    const size_t known = samples.size();
    samples.resize(static_cast<size_t>(microphone.framesHeard()));
    // `known` modulo the ring's length is where the unread part begins: with 32000 frames in the
    // ring and 40000 known, reading starts at 8000.
    ring->Read(std::span(samples).subspan(known), static_cast<int>(known % ring->frames()));
    if (!stoppedAt && plan.shouldStop()) stoppedAt = samples.size();

    const int margin = halves % 2 == 0 ? static_cast<int>(plan.secondHalfMargin * ring->frames()) : 0;
    return std::ssize(samples) > int64_t{halves} * (ring->frames() / 2) + margin;
  }

  ClipRef Finish() {
    if (isOpen()) microphone.Stop();
    // The cut precedes the lead-in, because `stoppedAt` counts from the first sample heard.
    if (plan.cutAtStop && stoppedAt) samples.resize(*stoppedAt);
    if (plan.silentLeadIn) samples.insert(samples.begin(), ring->frames() / 2, 0.f);
    return MakeTake(std::move(samples), plan.rate);
  }

 private:
  const RecordingPlan& plan;
  Microphone& microphone = Get<Microphone>();
  // Must stay declared after `microphone`, which its initializer uses.
  ClipRef ring;
  std::vector<float> samples;
  std::optional<size_t> stoppedAt;
};

}  // namespace

Task<ClipRef> RecordTake(RecordingPlan plan) {
  Capture capture(plan);
  if (plan.onOpen) plan.onOpen(capture.buffer());
  int halves = 0;
  do {
    ++halves;
    if (plan.onHalfBegun) plan.onHalfBegun();
    co_await Until([&] { return capture.Listen(halves); });
  } while (capture.isOpen() && !plan.shouldStop());
  co_return capture.Finish();
}

ClipRef MakeTake(std::vector<float> samples, int rate) {
  return AudioClip::FromSamples(std::move(samples), 1, rate, "RecordClip");
}

void ProbeMicrophone() {
  if (!host::HasPermission(kRecordPermission)) host::RequestPermission(kRecordPermission);
  auto& microphone = Get<Microphone>();
  if (microphone.isRecording()) return;
  const ClipRef unused = microphone.Start(1, 1);
  microphone.Stop();
}

}  // namespace tumbo
