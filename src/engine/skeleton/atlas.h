// The text that says where each of a skeleton's pictures lies on which page.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/graphics/texture.h"

namespace tumbo {

struct AtlasRegion {
  TextureRef page;
  std::array<Vec2, 4> uvs;  // Counter-clockwise from the picture's bottom left, however it is stored.
  Rect kept;                // The part of the full picture that trimming left, in fractions of it.
};

using Atlas = std::map<std::string, AtlasRegion, std::less<>>;

// Gives the bytes of the file of that name.
using FileSource = std::function<Result<std::string>(const std::string& name)>;

Result<Atlas> ReadAtlas(std::string_view text, const FileSource& pages);
// The regions that the atlas lists, without opening its pages.
std::set<std::string, std::less<>> AtlasRegionNames(std::string_view text);

}  // namespace tumbo
