/*
 * Streams a clip and resamples it by blending neighbouring frames. The cursor is a fractional
 * position in a small window of samples; MixInto moves it on, and before each output frame Fill
 * drops what lies behind it and pulls more when needed.
 */
#include "engine/audio/voice.h"

#include <algorithm>
#include <cmath>

namespace tumbo {

Voice::Voice(ClipRef played, double fromSeconds)
    : clip(std::move(played)), stream(clip->OpenStream()), cursor(fromSeconds * clip->rate()) {}

bool Voice::Fill(bool loop) {
  const size_t channels = clip->channels();
  // Blending at 3.5 takes frames 3 and 4, so a stereo window needs (3 + 2) * 2 = 10 values.
  for (int restarts = 0; (static_cast<size_t>(cursor) + 2) * channels > window.size();) {
    const size_t spent = std::min(static_cast<size_t>(cursor), window.size() / channels);
    window.erase(window.begin(), window.begin() + static_cast<ptrdiff_t>(spent * channels));
    cursor -= static_cast<double>(spent);
    if (stream->Pull(window)) continue;
    // A second restart in a row means that the clip has nothing to give.
    if (!loop || ++restarts > 1) return false;
    stream = clip->OpenStream();
  }
  return true;
}

void Voice::MixInto(std::span<float> stereo, int rate, float volume, bool loop) {
  const size_t channels = clip->channels();
  // A clip at 24,000 played at 48,000 moves half a frame each time, so every other output frame is
  // a blend.
  const double step = static_cast<double>(clip->rate()) / rate;
  for (size_t i = 0; i + 1 < stereo.size() && Fill(loop); i += 2, cursor += step) {
    const float* before = &window[static_cast<size_t>(cursor) * channels];
    const auto between = static_cast<float>(cursor - std::floor(cursor));
    for (const size_t side : {0, 1}) {
      // A clip with one channel gives it to both sides.
      const size_t channel = std::min(side, channels - 1);
      stereo[i + side] += volume * std::lerp(before[channel], before[channel + channels], between);
    }
  }
}

}  // namespace tumbo
