#include "engine/video/frame_reader.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace tumbo {
namespace {

constexpr float kUsualFrameRate = 25;
// Nearer than this, decoding on is quicker than starting again from a key frame.
constexpr double kLongestStep = 2;
// The converter writes whole vectors, which may reach past the last pixel.
constexpr size_t kOverrun = 256;

}  // namespace

FrameReader::~FrameReader() {
  av_frame_free(&current);
  sws_freeContext(converter);
}

float FrameReader::frameRate() const {
  const AVRational rate = demuxer->stream().avg_frame_rate;
  return rate.num > 0 && rate.den > 0 ? static_cast<float>(av_q2d(rate)) : kUsualFrameRate;
}

bool FrameReader::Advance() {
  const AVFrame* next = demuxer->NextFrame();
  if (!next) return false;
  av_frame_unref(current);
  av_frame_ref(current, next);
  currentTime = demuxer->TimeOf(*next);
  return true;
}

void FrameReader::AdvanceTo(double time) {
  const double halfFrame = 0.5 / frameRate();
  if (time < currentTime - halfFrame || time > currentTime + kLongestStep) {
    demuxer->Seek(time);
    Advance();
  }
  while (currentTime < time - halfFrame && Advance()) continue;
}

Bitmap FrameReader::Picture() {
  if (!current->data[0]) return Bitmap(1, 1, kBlack);
  Bitmap picture(current->width, current->height);
  converter =
      sws_getCachedContext(converter, picture.width, picture.height, static_cast<AVPixelFormat>(current->format),
                           picture.width, picture.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!converter) return picture;
  picture.rgba.resize(picture.rgba.size() + kOverrun);
  uint8_t* const planes[4] = {picture.rgba.data()};
  const int strides[4] = {picture.width * 4};
  sws_scale(converter, current->data, current->linesize, 0, picture.height, planes, strides);
  picture.rgba.resize(picture.rgba.size() - kOverrun);
  return picture;
}

}  // namespace tumbo
