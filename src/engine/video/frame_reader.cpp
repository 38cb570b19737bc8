#include "engine/video/frame_reader.h"

#include <cmath>

namespace tumbo {
namespace {

constexpr float kUsualFrameRate = 25;
// Nearer than this, decoding on is quicker than starting again from a key frame.
constexpr double kLongestStep = 2;
// The converter writes whole vectors, and leaves out the last pixels of a row that has no room for one.
constexpr int kRowAlignment = 64;

// Left alone, the converter takes every video for standard definition, which turns a high-definition red orange.
void UseColoursOf(const MediaLibrary& av, const AVFrame& frame, SwsContext& converter) {
  constexpr int kUnchanged = 1 << 16;
  const int* matrix = av.sws_getCoefficients(frame.colorspace);
  av.sws_setColorspaceDetails(&converter, matrix, frame.color_range == AVCOL_RANGE_JPEG, matrix, 1, 0, kUnchanged,
                              kUnchanged);
}

// What the converter makes of the same frame, by the same matrix and range: its coefficients count in 65536ths, for
// differences that span 224 levels of 255, and brightness in the narrow range spans 219 levels from 16.
Planes::Colours ColoursOf(const MediaLibrary& av, const AVFrame& frame) {
  const int* matrix = av.sws_getCoefficients(frame.colorspace);
  const bool full = frame.color_range == AVCOL_RANGE_JPEG;
  const float difference = (full ? 224.f / 255 : 1.f) / 65536;
  return {.black = full ? 0 : 16.f / 255,
          .scale = full ? 1 : 255.f / 219,
          .red = static_cast<float>(matrix[0]) * difference,
          .blue = static_cast<float>(matrix[1]) * difference,
          .greenOfBlue = static_cast<float>(matrix[2]) * difference,
          .greenOfRed = static_cast<float>(matrix[3]) * difference};
}

// One plane, `w` by `h` as stored, into rows of `stride` bytes, stood upright.
void CopyPlane(const uint8_t* from, int rowBytes, int w, int h, Orientation orientation, uint8_t* to, int stride) {
  const int uprightWidth = SwapsSides(orientation) ? h : w, uprightHeight = SwapsSides(orientation) ? w : h;
  for (int y = 0; y < uprightHeight; ++y, to += stride) {
    if (orientation == Orientation::Upright) {
      std::copy_n(from + static_cast<ptrdiff_t>(y) * rowBytes, w, to);
      continue;
    }
    for (int x = 0; x < uprightWidth; ++x) {
      const glm::ivec2 at = StoredPixel(orientation, {x, y}, w, h);
      to[x] = from[static_cast<ptrdiff_t>(at.y) * rowBytes + at.x];
    }
  }
}

// How a phone says it was held: its display matrix turns the stored pictures by a multiple of a quarter. Mirroring
// matrices come from editing tools, not cameras, and are shown as stored.
Orientation DisplayOrientation(const MediaLibrary& av, const AVStream& track) {
  constexpr size_t kMatrixSize = 9 * sizeof(int32_t);
  size_t size = 0;
  const auto* matrix =
      reinterpret_cast<const int32_t*>(av.av_stream_get_side_data(&track, AV_PKT_DATA_DISPLAYMATRIX, &size));
  if (!matrix || size < kMatrixSize) return Orientation::Upright;
  const double counterClockwise = av.av_display_rotation_get(matrix);
  if (!std::isfinite(counterClockwise)) return Orientation::Upright;
  const bool mirrored = static_cast<double>(matrix[0]) * matrix[4] - static_cast<double>(matrix[1]) * matrix[3] < 0;
  if (mirrored) return Orientation::Upright;
  constexpr Orientation kTurns[] = {Orientation::Upright, Orientation::QuarterClockwise, Orientation::HalfTurn,
                                    Orientation::QuarterCounterClockwise};
  return kTurns[static_cast<int>(std::lround(-counterClockwise / 90)) & 3];
}

}  // namespace

Result<std::shared_ptr<FrameReader>> FrameReader::Open(MediaFileRef file) {
  auto decoder = Decoder::Open(std::move(file), AVMEDIA_TYPE_VIDEO);
  if (!decoder) return decoder.failure();
  auto reader = std::make_shared<FrameReader>(*std::move(decoder));
  reader->orientation = DisplayOrientation(reader->decoder->library(), reader->decoder->track());
  if (reader->size().x < 1 || reader->size().y < 1) return Failure{"it has no pictures"};
  return reader;
}

FrameReader::~FrameReader() { decoder->library().sws_freeContext(converter); }

Vec2 FrameReader::size() const {
  const Vec2 stored(decoder->track().codecpar->width, decoder->track().codecpar->height);
  return SwapsSides(orientation) ? Vec2(stored.y, stored.x) : stored;
}

float FrameReader::frameRate() const {
  const AVRational rate = decoder->track().avg_frame_rate;
  return rate.num > 0 && rate.den > 0 ? static_cast<float>(av_q2d(rate)) : kUsualFrameRate;
}

bool FrameReader::Advance() {
  const AVFrame* next = decoder->NextFrame();
  if (!next) return false;
  decoder->library().av_frame_unref(current.get());
  decoder->library().av_frame_ref(current.get(), next);
  currentTime = decoder->ToSeconds(std::max<int64_t>(next->best_effort_timestamp, 0));
  return true;
}

void FrameReader::AdvanceTo(double time) {
  const double halfFrame = 0.5 / frameRate();
  if (time < currentTime - halfFrame || time > currentTime + kLongestStep) {
    decoder->Seek(time);
    Advance();
  }
  while (currentTime < time - halfFrame && Advance()) continue;
}

std::optional<Planes> FrameReader::PlanarPicture() const {
  const auto format = static_cast<AVPixelFormat>(current->format);
  const int w = current->width, h = current->height;
  if (!current->data[0] || (format != AV_PIX_FMT_YUV420P && format != AV_PIX_FMT_YUVJ420P) || w % 2 || h % 2) {
    return std::nullopt;
  }
  Planes planes{.width = SwapsSides(orientation) ? h : w, .height = SwapsSides(orientation) ? w : h};
  planes.bytes.resize(static_cast<size_t>(w) * h * 3 / 2);
  uint8_t* const below = planes.bytes.data() + static_cast<size_t>(w) * h;
  CopyPlane(current->data[0], current->linesize[0], w, h, orientation, planes.bytes.data(), planes.width);
  CopyPlane(current->data[1], current->linesize[1], w / 2, h / 2, orientation, below, planes.width);
  CopyPlane(current->data[2], current->linesize[2], w / 2, h / 2, orientation, below + planes.width / 2, planes.width);
  planes.colours = ColoursOf(decoder->library(), *current);
  return planes;
}

Bitmap FrameReader::Picture() {
  if (!current->data[0]) return Bitmap(1, 1, kBlack);
  const int width = current->width, height = current->height;
  const MediaLibrary& av = decoder->library();
  converter = av.sws_getCachedContext(converter, width, height, static_cast<AVPixelFormat>(current->format), width,
                                      height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!converter) return Bitmap(width, height);
  UseColoursOf(av, *current, *converter);
  const int rowBytes = width * 4, stride = FFALIGN(rowBytes, kRowAlignment);
  // A row to spare, for the last vector.
  std::vector<uint8_t> converted(static_cast<size_t>(stride) * (height + 1));
  uint8_t* const planes[4] = {converted.data()};
  const int strides[4] = {stride};
  av.sws_scale(converter, current->data, current->linesize, 0, height, planes, strides);
  Bitmap picture;
  if (stride == rowBytes) {
    // Most videos are a whole number of vectors wide, so the rows stand where a bitmap has them.
    converted.resize(static_cast<size_t>(rowBytes) * height);
    picture.width = width;
    picture.height = height;
    picture.rgba = std::move(converted);
  } else {
    picture = Bitmap(width, height);
    for (int y = 0; y < height; ++y)
      std::copy_n(&converted[static_cast<size_t>(y) * stride], rowBytes, picture.At(0, y));
  }
  return Orient(std::move(picture), orientation);
}

}  // namespace tumbo
