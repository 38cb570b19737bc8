// The frames of a GIF.
#pragma once

#include <vector>

#include "engine/graphics/texture.h"
#include "engine/scene/routine.h"

namespace tumbo {

struct GifFrame {
  TextureRef texture;
  float seconds;  // How long it stays.
};

// A failure is logged.
Result<std::vector<GifFrame>> DecodeGif(std::string bytes);
// The same, read on a worker: decoding every frame of a GIF would take the whole frame that asks for it.
Task<Result<std::vector<GifFrame>>> LoadGif(std::string bytes);

}  // namespace tumbo
