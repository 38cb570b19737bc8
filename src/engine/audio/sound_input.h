// What the microphone hears. Whoever makes the engine chooses:
// `engine.Provide(std::make_shared<Microphone>(OpenDeviceInput()))`.
#pragma once

#include <filesystem>
#include <memory>
#include <span>

#include "engine/audio/clip.h"

namespace tumbo {

// One channel, at the rate it was opened with.
class SoundInput {
 public:
  virtual ~SoundInput() = default;

  virtual bool Open(int rate) = 0;
  virtual void Close() {}
  // Gives the number of samples written. A device hands over what has arrived; any other input has no pace of its
  // own, and hands over the `due` samples that the engine's clock calls for. They always fit.
  virtual size_t Read(std::span<float> samples, size_t due) = 0;
};

// The system's default input.
std::unique_ptr<SoundInput> OpenDeviceInput();
// Each capture hears the sound from its start, round and round.
std::unique_ptr<SoundInput> OpenClipInput(ClipRef clip);
std::unique_ptr<SoundInput> OpenFileInput(const std::filesystem::path& file);
std::unique_ptr<SoundInput> OpenSilentInput();

}  // namespace tumbo
