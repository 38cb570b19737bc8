#include "engine/audio/microphone.h"

#include "engine/scene/clock.h"

namespace tumbo {
namespace {

// No device records more slowly, and a capture below this is only made to raise the system's permission request.
constexpr int kLowestRate = 4000;
// A device that has given nothing for this long has been unplugged.
constexpr double kDeadAfterSeconds = 1;

}  // namespace

bool Microphone::Exists() {
  if (isOpen) return true;
  const bool opens = input->Open(SoundFormat{}.rate);
  input->Close();
  return opens;
}

ClipRef Microphone::Start(int seconds, int rate) {
  Stop();
  ringFrames = std::max(seconds, 1) * std::max(rate, 1);
  ClipRef clip = AudioClip::FromSamples(std::vector<float>(ringFrames), 1, rate, "microphone");
  isOpen = input->Open(std::max(rate, kLowestRate));
  buffer = clip;
  written = 0;
  owed = 0;
  return clip;
}

void Microphone::Stop() {
  input->Close();
  isOpen = false;
  buffer.reset();
}

void Microphone::Tick(Phase phase) {
  if (phase != Phase::Io) return;
  const ClipRef clip = buffer.lock();
  if (!clip) return Stop();

  const auto samples = Listen(*clip);
  clip->Write(samples, position());
  written += std::ssize(samples);
}

// After a long frame the rest waits its turn, so that the ring never laps its reader.
std::span<const float> Microphone::Listen(const AudioClip& clip) {
  heard.assign(static_cast<size_t>(std::max(clip.frames() / 4, 1)), 0);
  owed += static_cast<double>(Get<Clock>().realDelta()) * clip.rate();
  const size_t due = std::min(static_cast<size_t>(owed), heard.size());
  size_t count = isOpen ? input->Read(heard, due) : due;
  if (count == 0 && owed > kDeadAfterSeconds * clip.rate()) count = due;
  owed = count > due ? 0 : owed - static_cast<double>(count);
  return std::span(heard).first(count);
}

}  // namespace tumbo
