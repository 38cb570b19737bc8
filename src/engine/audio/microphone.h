// The microphone. It fills a looping clip, from which the game copies what it wants to keep.
#pragma once

#include <memory>

#include "engine/audio/clip.h"
#include "engine/scene/engine.h"

namespace tumbo {

// Where the sound comes from. As it stands it is a machine without a microphone.
class SoundInput {
 public:
  virtual ~SoundInput() = default;
  virtual bool Exists() const { return false; }
  virtual bool Open(int /*rate*/) { return false; }
  // The mono samples heard in the last `seconds`.
  virtual std::vector<float> Hear(double /*seconds*/) { return {}; }
  virtual void Close() {}
};

std::unique_ptr<SoundInput> OpenDeviceInput();
// Plays the clip round and round, from its start each time it is opened.
std::unique_ptr<SoundInput> OpenClipInput(ClipRef clip);

class Microphone : public Service {
 public:
  explicit Microphone(std::unique_ptr<SoundInput> input = std::make_unique<SoundInput>()) : input(std::move(input)) {}

  bool Exists() const { return input->Exists(); }
  // A mono ring of that length, or null when there is no microphone.
  ClipRef Start(int seconds, int rate);
  void Stop();
  bool isRecording() const { return ring != nullptr; }
  // The frame of the ring that is written next.
  int position() const { return ring ? static_cast<int>(heard % ring->frames()) : 0; }
  // The frames written since Start.
  int64_t framesHeard() const { return heard; }

  void Tick(Phase phase) override;
  void Close() override { Stop(); }

 private:
  std::unique_ptr<SoundInput> input;
  ClipRef ring;
  int64_t heard = 0;
};

}  // namespace tumbo
