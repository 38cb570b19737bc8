// Captures one channel into a ring, frame by frame. An input that is missing or goes dead is heard as silence, so
// whoever waits for the write position never waits for ever.
#pragma once

#include "engine/audio/sound_input.h"
#include "engine/scene/engine.h"

namespace tumbo {

class Microphone : public Service {
 public:
  explicit Microphone(std::unique_ptr<SoundInput> input = OpenSilentInput()) : input(std::move(input)) {}

  // Whether the input opens.
  bool Exists();

  // Ends any other capture, and starts filling a new clip, round and round. The capture also ends when the caller lets
  // go of the clip, so a scene that dies never leaves the microphone on.
  [[nodiscard]] ClipRef Start(int seconds, int rate);
  void Stop();
  bool IsFilling(const ClipRef& clip) const { return clip && buffer.lock() == clip; }
  bool isRecording() const { return !buffer.expired(); }

  // Where in the clip the next sample goes. It moves by less than half of the clip in a frame.
  int position() const { return static_cast<int>(written % ringFrames); }
  // The samples written since Start.
  int64_t framesHeard() const { return written; }

  void Tick(Phase phase) override;
  void Close() override { Stop(); }

 private:
  std::span<const float> Listen(const AudioClip& clip);

  std::unique_ptr<SoundInput> input;
  bool isOpen = false;
  std::weak_ptr<AudioClip> buffer;
  int ringFrames = 1;
  int64_t written = 0;
  double owed = 0;  // Samples that the clock calls for and the input has not given yet.
  std::vector<float> heard;
};

}  // namespace tumbo
