// Reads a sound from any point on, in the format that the listener wants, decoding no more than is asked for.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/audio/clip.h"

struct SwrContext;

namespace tumbo {

class Decoder;

// Touches nothing of the engine, so it may live on any one thread. The file is opened by the first Read.
class SoundReader {
 public:
  SoundReader(SoundData sound, SoundFormat wanted, double fromSeconds = 0);
  ~SoundReader();

  // Gives the number of values written, which falls short only at the end. With `loop` only an empty sound ends.
  size_t Read(std::span<float> values, bool loop = false);

 private:
  size_t ReadOn(std::span<float> values);
  void Rewind();
  bool Refill();
  bool TakeSamples();
  bool TakeFrame();
  bool OpenFile();
  void Convert(const uint8_t** planes, int frames, int encoding, SoundFormat given);

  SoundData sound;
  SoundFormat wanted;
  double fromSeconds;

  std::unique_ptr<Decoder> decoder;
  size_t samplesTaken = 0;
  bool drained = false;

  std::shared_ptr<SwrContext> converter;
  std::tuple<int, int, int> converterInput;
  std::vector<float> ready;
  size_t readyTaken = 0;
};

}  // namespace tumbo
