// Pixels in memory, and the picture formats they travel in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/result.h"

namespace tumbo {

// Four bytes a pixel, red first, alpha not premultiplied, top row first.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  Bitmap() = default;
  Bitmap(int width, int height, Color fill = {0, 0, 0, 0});

  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  // x from the left and y from the bottom, like everything on screen. Clear outside the picture.
  Color Sample(Vec2 point) const;
  // `area` is from the bottom left too, and is cut to the picture.
  Bitmap Crop(Rect area) const;
  // The pixels that Crop cuts out of a picture of `size`: whole ones, inside it.
  static Rect CropArea(Rect area, Vec2 size);
};

// Multiplies the colours by alpha, which leaves no dark fringe around a shape when its pixels are filtered. True
// when every pixel is wholly there.
bool Premultiply(Bitmap& bitmap);

// The size of a PNG or JPEG, after a quick check that the file is whole and not absurdly large.
Result<Vec2> MeasurePicture(std::string_view bytes);
Result<Bitmap> DecodePicture(std::string_view bytes);
// Takes a band of a picture's rows, which starts at row `top` of `height`, top first. It may change the band.
using RowSink = std::function<void(Bitmap& rows, int top, int height)>;
// The same picture, `rows` at a time, so that the whole of it need never be held. A picture that cannot be read row by
// row, such as a turned JPEG, comes as one band. A damaged file may hand over some bands before it fails.
Result<> DecodePictureRows(std::string_view bytes, int rows, const RowSink& take);
std::string EncodePng(const Bitmap& bitmap);

// A PNG written a band of rows at a time, top first, so that the whole picture need never be held.
class PngWriter {
 public:
  // As wide as the bands before it.
  void Add(const Bitmap& rows);
  // Empty when no rows came; the writer starts again afterwards.
  std::string Finish();

  struct Deflated {
    std::string bytes;
    unsigned long checksum = 0;
    size_t rawSize = 0;
    // Of the deflated bytes.
    unsigned long crc = 0;
  };

 private:
  int width = 0, height = 0;
  std::vector<Deflated> parts;
};
std::string EncodeJpeg(const Bitmap& bitmap, int quality = 75);

}  // namespace tumbo
