// Reading PNG and JPEG files as the tools that made them show them: every colour type and depth of a PNG with its
// transparent colour, JPEGs in grey, colour and print colours, turned the way the camera said.
#pragma once

#include "engine/graphics/bitmap.h"

namespace tumbo {

// What stands a camera's picture upright: the EXIF values 1 to 8. A mirror is left to right, and turns are of the
// stored picture.
enum class Orientation {
  Upright = 1,
  Mirrored,
  HalfTurn,
  MirroredHalfTurn,
  MirroredQuarterCounterClockwise,  // Across the diagonal from top left to bottom right.
  QuarterClockwise,
  MirroredQuarterClockwise,  // Across the other diagonal.
  QuarterCounterClockwise,
};

// The file's orientation, and 1 where it says none.
Orientation JpegOrientation(std::string_view jpeg);
// The picture stood upright: the same one when it stands so already.
Bitmap Orient(Bitmap stored, Orientation orientation);
// Where the pixel at `upright` of the picture stood upright lies in the stored one, `w` by `h`.
glm::ivec2 StoredPixel(Orientation orientation, glm::ivec2 upright, int w, int h);
inline bool SwapsSides(Orientation orientation) { return orientation >= Orientation::MirroredQuarterCounterClockwise; }

// Band by band, `rows` at a time: an interlaced PNG is whole only after its last pass, so it comes as one band.
Result<> DecodePngRows(std::string_view png, int rows, const RowSink& take);
// As it is stored, before it is oriented.
Result<> DecodeJpegRows(std::string_view jpeg, int rows, const RowSink& take);
// A row at a time, so that the picture is never copied whole in the file's colours. Empty for an empty picture.
std::string EncodeJpegRows(const Bitmap& bitmap, int quality);

}  // namespace tumbo
