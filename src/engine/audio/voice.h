// One clip on its way into the mix.
#pragma once

#include <span>

#include "engine/audio/clip.h"

namespace tumbo {

class Voice {
 public:
  Voice(ClipRef clip, double fromSeconds);

  // Adds its next samples to `stereo`, which runs at `rate`.
  void MixInto(std::span<float> stereo, int rate, float volume, bool loop);

 private:
  // Makes sure that the frames on both sides of the cursor are at hand.
  bool Fill(bool loop);

  ClipRef clip;
  std::unique_ptr<SampleStream> stream;
  std::vector<float> window;
  double cursor;  // Frames into the window.
};

}  // namespace tumbo
