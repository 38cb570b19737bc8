#include "engine/graphics/texture.h"

#include <algorithm>
#include <map>

#include "engine/io/files.h"
#include "engine/io/worker.h"
#include "engine/scene/engine.h"
#include "engine/scene/fault.h"

namespace tumbo {
namespace {

constexpr uint8_t kSolidAlpha = 26;

// Kept for the run: they are still compressed here, and every scene of a lesson wants the same ones.
struct ArtCache {
  std::map<std::string, TextureRef, std::less<>> textures;
};

// A decoded picture waits for the GPU in bands of rows, each let go as soon as it is sent up.
constexpr int kRowsPerBand = 64;

// Averages premultiplied rows, as they come, into a picture of fewer pixels: each pixel of the smaller picture is the
// mean of the whole pixels that fall inside it, which keeps fine lines and text from flickering when they shrink.
class Shrinker {
 public:
  Shrinker(glm::ivec2 from, glm::ivec2 to, const std::function<void(Bitmap& band)>& emit)
      : from(from), to(to), emit(emit) {
    columnOf.resize(from.x);
    for (int x = 0, column = 0; x < from.x; ++x) {
      while (column + 1 < to.x && Start(column + 1, from.x, to.x) <= x) ++column;
      columnOf[x] = column;
    }
    widths.assign(to.x, 0);
    for (const int column : columnOf) ++widths[column];
    sums.assign(static_cast<size_t>(to.x) * 4, 0);
  }

  void Add(const Bitmap& rows) {
    for (int y = 0; y < rows.height; ++y, ++sourceRow) {
      while (row + 1 < to.y && Start(row + 1, from.y, to.y) <= sourceRow) Emit();
      const uint8_t* pixel = rows.At(0, y);
      for (int x = 0; x < from.x; ++x, pixel += 4) {
        uint64_t* sum = &sums[static_cast<size_t>(columnOf[x]) * 4];
        for (int i = 0; i < 4; ++i) sum[i] += pixel[i];
      }
      ++rowsSummed;
    }
    if (sourceRow == from.y) Emit();
  }

 private:
  static int Start(int part, int whole, int parts) {
    return static_cast<int>(static_cast<int64_t>(part) * whole / parts);
  }

  void Emit() {
    if (band.rgba.empty()) {
      band = Bitmap(to.x, std::min(kRowsPerBand, to.y - row));
      bandRow = 0;
    }
    uint8_t* out = band.At(0, bandRow++);
    for (int x = 0; x < to.x; ++x) {
      const uint64_t count = static_cast<uint64_t>(widths[x]) * rowsSummed;
      for (int i = 0; i < 4; ++i, ++out) *out = static_cast<uint8_t>((sums[x * 4 + i] + count / 2) / count);
    }
    std::ranges::fill(sums, 0);
    rowsSummed = 0;
    ++row;
    if (bandRow == band.height) {
      emit(band);
      band = {};
    }
  }

  glm::ivec2 from, to;
  const std::function<void(Bitmap& band)>& emit;
  Bitmap band;
  std::vector<int> columnOf, widths;
  std::vector<uint64_t> sums;
  int sourceRow = 0, row = 0, rowsSummed = 0, bandRow = 0;
};

// The pixels of a picture `size` large that `part` of it samples, from the top left, and one more on each side, so
// that those at its edges blend with the same neighbours as in the whole.
Rect PixelsOf(Vec2 size, Rect part) {
  const Vec2 low = glm::max(glm::floor(part.min * size) - 1.f, Vec2(0));
  const Vec2 high = glm::min(glm::ceil(part.max() * size) + 1.f, size);
  return {low, glm::max(high - low, Vec2(1))};
}

// Passes on, of bands of whole rows that come top first, what lies in `kept`, in bands of their own.
class Cropper {
 public:
  Cropper(Rect kept, const std::function<void(Bitmap& band)>& take) : kept(kept), take(take) {}

  void Add(Bitmap& rows) {
    const int top = row, width = static_cast<int>(kept.size.x), left = static_cast<int>(kept.min.x);
    row += rows.height;
    const int first = std::max(top, static_cast<int>(kept.min.y));
    const int last = std::min(row, static_cast<int>(kept.max().y));
    if (first >= last) return;
    if (first == top && last == row && width == rows.width) return take(rows);
    Bitmap band(width, last - first);
    for (int y = first; y < last; ++y) std::copy_n(rows.At(left, y - top), width * 4, band.At(0, y - first));
    take(band);
  }

 private:
  Rect kept;
  const std::function<void(Bitmap& band)>& take;
  int row = 0;
};

// Decodes a picture for the GPU at `pixels`, at most its own size, premultiplied, keeping what `part` of it shows:
// `start` learns the size of what is kept, and `take` gets its bands of rows, top first, each its own to keep or to
// let go. Whether every pixel of the whole is wholly there.
bool DecodeForGpu(const std::string& file, bool premultiplied, glm::ivec2 pixels, Rect part,
                  const std::function<void(int width, int height)>& start,
                  const std::function<void(Bitmap& band)>& take) {
  bool opaque = true;
  std::optional<Cropper> cropper;
  const std::function<void(Bitmap & band)> keep = [&](Bitmap& band) { cropper->Add(band); };
  std::optional<Shrinker> shrinker;
  const Result<> read = DecodePictureRows(file, kRowsPerBand, [&](Bitmap& rows, int top, int height) {
    if (top == 0) {
      const glm::ivec2 art(rows.width, height), size = glm::clamp(pixels, glm::ivec2(1), art);
      const Rect kept = PixelsOf(size, part);
      start(static_cast<int>(kept.size.x), static_cast<int>(kept.size.y));
      opaque = true;
      cropper.emplace(kept, take);
      shrinker.reset();
      if (size != art) shrinker.emplace(art, size, keep);
    }
    if (premultiplied) {
      for (size_t alpha = 3; alpha < rows.rgba.size() && opaque; alpha += 4) opaque = rows.rgba[alpha] == 255;
    } else {
      opaque &= Premultiply(rows);
    }
    if (shrinker) {
      shrinker->Add(rows);
    } else {
      cropper->Add(rows);
    }
  });
  if (read) return opaque;
  // What a damaged picture shows, in place of whatever bands came before the damage.
  LogError("cannot decode a picture: {}", read.failure().reason);
  start(1, 1);
  Bitmap nothing(1, 1);
  take(nothing);
  return false;
}

Texture::Decoded DecodeForGpu(const std::string& file, bool premultiplied, glm::ivec2 pixels, Rect part) {
  Texture::Decoded decoded;
  decoded.opaque = DecodeForGpu(
      file, premultiplied, pixels, part, [&](int width, int height) { decoded = {.width = width, .height = height}; },
      [&](Bitmap& band) { decoded.bands.push_back(std::move(band)); });
  return decoded;
}

std::vector<bool> SolidPixels(const Bitmap& pixels) {
  std::vector<bool> solid(pixels.rgba.size() / 4);
  for (size_t i = 0; i < solid.size(); ++i) solid[i] = pixels.rgba[i * 4 + 3] >= kSolidAlpha;
  return solid;
}

}  // namespace

Result<TextureRef> Texture::FromFileBytes(std::string bytes) {
  const auto size = MeasurePicture(bytes);
  if (!size) {
    LogError("cannot read a picture: {}", size.failure().reason);
    return size.failure();
  }
  auto texture = std::make_shared<Texture>();
  const auto file = std::make_shared<const std::string>(std::move(bytes));
  texture->SetSource(*size, [file] {
    auto bitmap = DecodePicture(*file);
    if (!bitmap) LogError("cannot decode a picture: {}", bitmap.failure().reason);
    return bitmap ? *std::move(bitmap) : Bitmap(1, 1);
  });
  texture->rowSource = [file](int rows, const RowSink& take) {
    const Result<> read = DecodePictureRows(*file, rows, take);
    if (read) return;
    // What a damaged picture shows, in place of whatever bands came before the damage.
    LogError("cannot decode a picture: {}", read.failure().reason);
    Bitmap nothing(1, 1);
    take(nothing, 0, 1);
  };
  texture->file = file;
  return texture;
}

bool Texture::decoded() const {
  return pending.valid() && pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Rect Texture::gpuPixels() const { return PixelsOf(decodedSize, decodedPart); }

void Texture::Plan(glm::ivec2 pixels, Rect part) const {
  if (!file || pending.valid()) return;
  if (pointFilter) pixels = extent;
  plannedDecode = true;
  plannedSize = glm::clamp(Vec2(pixels), Vec2(1), extent);
  plannedPart = part;
}

bool Texture::DecodePlanned(const std::function<void(int width, int height)>& start,
                            const std::function<void(Bitmap& band)>& take) const {
  plannedDecode = false;
  decodedSize = plannedSize;
  decodedPart = plannedPart;
  return DecodeForGpu(*file, premultiplied, decodedSize, decodedPart, start, take);
}

void Texture::Decode(glm::ivec2 pixels, Rect part) const {
  if (!file || pending.valid()) return;
  // Sharp pixels stay sharp only at their own size.
  if (pointFilter) pixels = extent;
  plannedDecode = false;
  auto done = std::make_shared<std::promise<Decoded>>();
  pending = done->get_future();
  decodedSize = glm::clamp(Vec2(pixels), Vec2(1), extent);
  decodedPart = part;
  detail::SubmitWork([done, file = file, premultiplied = premultiplied, pixels,
                      part] { done->set_value(DecodeForGpu(*file, premultiplied, pixels, part)); },
                     [] {});
}

void Texture::AwaitDecoding() const {
  if (pending.valid()) pending.wait();
}

std::optional<Texture::Decoded> Texture::TakeDecoded() const {
  if (!pending.valid()) return std::nullopt;
  return pending.get();
}

void Texture::ReadRows(int rows, const RowSink& take) const {
  if (rowSource) return rowSource(rows, take);
  Bitmap whole = source();
  take(whole, 0, whole.height);
}

TextureRef Texture::FromBitmap(Bitmap bitmap) {
  auto texture = std::make_shared<Texture>();
  texture->SetPixels(std::move(bitmap));
  return texture;
}

void Texture::SetPixels(Bitmap bitmap) {
  const Vec2 size(bitmap.width, bitmap.height);
  const auto whole = std::make_shared<const Bitmap>(std::move(bitmap));
  SetSource(size, [whole] { return *whole; });
  rowSource = [whole](int rows, const RowSink& take) {
    if (whole->rgba.empty()) {
      Bitmap nothing = *whole;
      return take(nothing, 0, nothing.height);
    }
    Bitmap band;
    for (int top = 0; top < whole->height; top += band.height) {
      const int count = std::min(rows, whole->height - top);
      if (band.height != count || band.rgba.empty()) band = Bitmap(whole->width, count);
      std::copy_n(whole->At(0, top), band.rgba.size(), band.rgba.begin());
      take(band, top, whole->height);
    }
  };
  held = whole;
}

void Texture::SetPixels(Bitmap bitmap, std::function<Bitmap()> again) {
  SetPixels(std::move(bitmap));
  remake = std::move(again);
}

void Texture::SetPlanes(Planes planes, PlaneSource again, std::function<Bitmap()> pixels) {
  const Vec2 size(planes.width, planes.height);
  SetPlanes(size, std::move(again), std::move(pixels));
  heldPlanes = std::make_shared<const Planes>(std::move(planes));
}

void Texture::SetPlanes(Vec2 size, PlaneSource planes, std::function<Bitmap()> pixels) {
  SetSource(size, std::move(pixels));
  planeSource = std::move(planes);
}

std::shared_ptr<const Planes> Texture::ReadPlanes() const {
  if (heldPlanes || !planeSource) return heldPlanes;
  auto made = planeSource();
  return made ? std::make_shared<const Planes>(*std::move(made)) : nullptr;
}

void Texture::Sent() {
  heldPlanes = nullptr;
  if (!remake) return;
  // What read the pixels meanwhile made its own copy, and whatever reads them next has them made again.
  source = std::exchange(remake, nullptr);
  rowSource = nullptr;
  held = nullptr;
}

void Texture::SetRows(Vec2 size, std::function<void(int rows, const RowSink& take)> rows) {
  SetSource(size, [rows, size] {
    Bitmap whole(static_cast<int>(size.x), static_cast<int>(size.y));
    rows(whole.height, [&whole](Bitmap& band, int top, int) { std::ranges::copy(band.rgba, whole.At(0, top)); });
    return whole;
  });
  rowSource = std::move(rows);
}

void Texture::SetSource(Vec2 size, std::function<Bitmap()> pixels) {
  extent = size;
  source = std::move(pixels);
  rowSource = nullptr;
  held = nullptr;
  remake = nullptr;
  heldPlanes = nullptr;
  planeSource = nullptr;
  file = nullptr;
  pending = {};
  plannedDecode = false;
  decodedSize = {};
  decodedPart = kWhole;
  solid.clear();
  shaping = {};
  ++changes;
}

bool Texture::IsSolid(Vec2 point) const {
  if (!(point.x >= 0 && point.y >= 0 && point.x < extent.x && point.y < extent.y)) return false;
  if (solid.empty()) solid = shaping.valid() ? std::exchange(shaping, {}).get() : SolidPixels(ReadPixels());
  const glm::ivec2 at = point, size = extent;
  const auto index = static_cast<size_t>(size.y - 1 - at.y) * size.x + at.x;
  return index < solid.size() && solid[index];
}

void Texture::PrepareShape() const {
  if (solid.empty() && !shaping.valid()) {
    shaping = std::async(std::launch::async, [pixels = source] { return SolidPixels(pixels()); }).share();
  }
}

Sprite Art(std::string_view name, Insets border) {
  auto& cached = Get<ArtCache>().textures[std::string(name)];
  if (cached) return {cached, border};
  auto bytes = ReadFile(Engine::Current().config().packagedFolder / "Resources" / (std::string(name) + ".png"));
  auto texture = bytes ? Texture::FromFileBytes(*std::move(bytes)) : bytes.failure();
  if (!texture) {
    ReportFault(fmt::format("built-in picture {}: {}", name, texture.failure().reason));
    return {};
  }
  (*texture)->name = name;
  cached = *texture;
  return {*texture, border};
}

}  // namespace tumbo
