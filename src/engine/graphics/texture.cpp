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

// As the GPU takes them, so that a picture goes up in bands and is never held whole beside its copy there.
constexpr int kRowsPerBand = 64;

Texture::Decoded DecodeForGpu(const std::string& file, bool premultiplied) {
  Texture::Decoded decoded;
  const Result<> read = DecodePictureRows(file, kRowsPerBand, [&](Bitmap& rows, int top, int height) {
    if (top == 0) decoded = {.width = rows.width, .height = height};
    if (premultiplied) {
      for (size_t alpha = 3; alpha < rows.rgba.size() && decoded.opaque; alpha += 4) {
        decoded.opaque = rows.rgba[alpha] == 255;
      }
    } else {
      decoded.opaque &= Premultiply(rows);
    }
    decoded.bands.push_back(std::move(rows));
  });
  if (read) return decoded;
  // What a damaged picture shows, in place of whatever bands came before the damage.
  LogError("cannot decode a picture: {}", read.failure().reason);
  return {.width = 1, .height = 1, .bands = {Bitmap(1, 1)}, .opaque = false};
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
  return !file || (decoding.valid() && decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

void Texture::Decode() const {
  if (!file || decoding.valid()) return;
  auto done = std::make_shared<std::promise<Decoded>>();
  decoding = done->get_future();
  detail::SubmitWork(
      [done, file = file, premultiplied = premultiplied] { done->set_value(DecodeForGpu(*file, premultiplied)); },
      [] {});
}

void Texture::AwaitDecoding() const {
  if (decoding.valid()) decoding.wait();
}

std::optional<Texture::Decoded> Texture::TakeDecoded() const {
  if (!decoding.valid()) return std::nullopt;
  return decoding.get();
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
  const auto held = std::make_shared<const Bitmap>(std::move(bitmap));
  SetSource(size, [held] { return *held; });
  rowSource = [held](int rows, const RowSink& take) {
    if (held->rgba.empty()) {
      Bitmap nothing = *held;
      return take(nothing, 0, nothing.height);
    }
    Bitmap band;
    for (int top = 0; top < held->height; top += band.height) {
      const int count = std::min(rows, held->height - top);
      if (band.height != count || band.rgba.empty()) band = Bitmap(held->width, count);
      std::copy_n(held->At(0, top), band.rgba.size(), band.rgba.begin());
      take(band, top, held->height);
    }
  };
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
  file = nullptr;
  decoding = {};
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
