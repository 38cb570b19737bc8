// The frames of a GIF.
#pragma once

#include <vector>

#include "engine/graphics/texture.h"

namespace tumbo {

struct GifFrame {
  TextureRef texture;
  float seconds;  // How long it stays.
};

Result<std::vector<GifFrame>> DecodeGif(std::string bytes);

}  // namespace tumbo
