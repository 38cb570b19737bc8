// Pictures that can be drawn. One that came from a file stays compressed in memory until it is first drawn, so
// preloading hundreds of them costs next to nothing; it is decoded on a worker before the frame that draws it.
#pragma once

#include <future>

#include <functional>
#include <memory>
#include <optional>

#include "engine/graphics/bitmap.h"

namespace tumbo {

class Texture;
using TextureRef = std::shared_ptr<Texture>;

// A video's picture as its decoder makes it, which the GPU turns into colours as it draws: a byte of brightness for
// every pixel, then below them a byte of each colour difference for every square of four pixels, the blue one's to
// the left of the red one's. Both sides are even. Three eighths of the bytes of the same picture in colours.
struct Planes {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;  // width × height × 3 / 2, a row of brightness or of both differences at a time.

  // How they make colours, with every byte as a fraction of 255: the brightness is `scale` × (its byte − `black`), and
  // with the differences less 128, red is brightness + `red` × the red difference, blue brightness + `blue` × the
  // blue one, and green brightness − `greenOfBlue` × the blue one − `greenOfRed` × the red one.
  struct Colours {
    float black = 0, scale = 1, red = 0, blue = 0, greenOfBlue = 0, greenOfRed = 0;
  } colours;
};

class Texture {
 public:
  static Result<TextureRef> FromFileBytes(std::string bytes);
  static TextureRef FromBitmap(Bitmap bitmap);

  std::string name;
  bool pointFilter = false;
  bool repeats = false;
  bool premultiplied = false;  // The colours were multiplied by alpha already.
  // Every pixel is white or a grey, as letters are: the GPU keeps its brightness and alpha, half the bytes of colours.
  // Only for pixels made in memory.
  bool grey = false;

  Vec2 size() const { return extent; }
  // Changes whenever the pixels do.
  int version() const { return changes; }

  void SetPixels(Bitmap bitmap);
  // Pixels made in memory, such as a video's frame, that go once the GPU has them: wanted again, to be read or to go
  // up after the GPU let go of its copy, they are made afresh by `again`.
  void SetPixels(Bitmap bitmap, std::function<Bitmap()> again);
  // Told by the GPU once it holds the pixels as they stand, which lets go of those that can be made again.
  void Sent();
  // What the pixels held here in memory take, in bytes.
  size_t heldBytes() const { return (held ? held->rgba.size() : 0) + (heldPlanes ? heldPlanes->bytes.size() : 0); }
  // Pixels that are only made when somebody wants them, such as the frames of a video.
  void SetSource(Vec2 size, std::function<Bitmap()> source);
  // A video's picture as planes, which go once the GPU has them, as pixels that can be made again do: it has them made
  // afresh by `again` after it let go of its copy. Whoever reads the pixels has them made in colours by `pixels`, as
  // does the GPU where `again` makes no planes.
  using PlaneSource = std::function<std::optional<Planes>()>;
  void SetPlanes(Planes planes, PlaneSource again, std::function<Bitmap()> pixels);
  // The same, made only when the GPU wants them.
  void SetPlanes(Vec2 size, PlaneSource planes, std::function<Bitmap()> pixels);
  // Whether the GPU may be given planes rather than colours.
  bool planar() const { return planeSource != nullptr; }
  // The planes as they stand, for the GPU, or null where there are none and it takes the pixels.
  std::shared_ptr<const Planes> ReadPlanes() const;
  // The same a band at a time, top first, so that they are never made whole to be sent up.
  void SetRows(Vec2 size, std::function<void(int rows, const RowSink& take)> rows);
  Bitmap ReadPixels() const { return source(); }
  // The same pixels a band at a time, top first, where they can be had so: a picture from a file is never decoded
  // whole for it, nor one held in memory copied whole.
  void ReadRows(int rows, const RowSink& take) const;
  // Whether the pixel at `point`, from the bottom left, is more than faintly there.
  bool IsSolid(Vec2 point) const;
  // Works that out for every pixel on a thread of its own, so that the first question need not wait for a decode.
  void PrepareShape() const;

  // A picture from a file, decoded for the GPU: premultiplied, in bands of rows, top first.
  struct Decoded {
    int width = 0, height = 0;
    std::vector<Bitmap> bands;
    bool opaque = true;
  };
  bool fromFile() const { return file != nullptr; }
  // Whether a decode is done and not yet taken.
  bool decoded() const;
  // Whether a decode is under way on a worker.
  bool decoding() const { return pending.valid() && !decoded(); }
  // The whole of a picture, as the corners' u and v run over it.
  static constexpr Rect kWhole{{0, 0}, {1, 1}};
  // Decodes a picture from a file on a worker, to `pixels`, at most the art's own size, keeping only what `part` of it
  // shows, in the corners' u and v. It does nothing while a decode is under way or done and not yet taken.
  void Decode(glm::ivec2 pixels, Rect part = kWhole) const;
  // Blocks until that decode is done.
  void AwaitDecoding() const;
  // Asks for the picture to be decoded to `pixels`, as Decode does, by whoever sends it up next, so that a picture
  // that is wanted at once goes up band by band as it is decoded and is never held whole beside its copy there.
  void Plan(glm::ivec2 pixels, Rect part = kWhole) const;
  bool planned() const { return plannedDecode; }
  void DropPlan() const { plannedDecode = false; }
  // Decodes what was planned on this thread: `start` learns the size and `take` gets the bands of rows, top first.
  // Whether every pixel is wholly there.
  bool DecodePlanned(const std::function<void(int width, int height)>& start,
                     const std::function<void(Bitmap& band)>& take) const;
  // What Decode made, once it is done, which is then let go here; nothing for any other picture.
  std::optional<Decoded> TakeDecoded() const;
  // The size of what the last decode for the GPU made, or was asked to make; empty before the first.
  Vec2 gpuSize() const { return decodedSize; }
  // The part of the picture that it kept, in the corners' u and v, and the pixels of that size that hold it, from the
  // top left: what goes up is those alone.
  Rect gpuPart() const { return decodedPart; }
  Rect gpuPixels() const;

 private:
  Vec2 extent;
  int changes = 0;
  std::function<Bitmap()> source = [] { return Bitmap(1, 1); };
  std::function<void(int rows, const RowSink& take)> rowSource;
  std::shared_ptr<const Bitmap> held;
  std::function<Bitmap()> remake;
  std::shared_ptr<const Planes> heldPlanes;
  PlaneSource planeSource;
  std::shared_ptr<const std::string> file;
  mutable std::future<Decoded> pending;
  mutable bool plannedDecode = false;
  mutable Vec2 plannedSize;
  mutable Rect plannedPart = kWhole;
  mutable Vec2 decodedSize;
  mutable Rect decodedPart = kWhole;
  mutable std::vector<bool> solid;
  mutable std::shared_future<std::vector<bool>> shaping;
};

// A part of a texture, as an image shows it. Cheap to copy; false when it is empty.
struct Sprite {
  TextureRef texture;
  Rect area;      // Pixels, from the bottom left.
  Insets border;  // The pixels that slicing keeps unstretched.

  Sprite() = default;
  Sprite(std::nullptr_t) {}
  Sprite(TextureRef whole, Insets border = {}) : texture(std::move(whole)), border(border) {
    if (texture) area.size = texture->size();
  }

  explicit operator bool() const { return texture != nullptr; }
  bool operator==(const Sprite&) const = default;
  Vec2 size() const { return area.size; }
  // `fraction` runs from {0, 0} at the bottom left to {1, 1}.
  bool IsSolid(Vec2 fraction) const { return texture->IsSolid(area.At(fraction)); }
};

// A picture that is built into the scenes: "ui/return" is the packaged file Resources/ui/return.png.
Sprite Art(std::string_view name, Insets border = {});

}  // namespace tumbo
