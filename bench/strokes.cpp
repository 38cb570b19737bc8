// Prints the median milliseconds of a whole frame, rasterising included, while a stroke is being drawn on a picture
// that holds 5 strokes, and on one that holds 500.

#include <algorithm>
#include <chrono>

#include "engine/graphics/polyline.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/random.h"
#include "engine/ui/builder.h"

namespace tumbo {
namespace {

constexpr int kFrames = 120, kPointsPerStroke = 40;

Handle<Polyline> AddStroke(Builder paper) {
  const auto stroke = paper.With<Polyline>("Stroke");
  stroke->SetStyle({.startWidth = 48, .endWidth = 48, .startColor = kBlack, .endColor = kBlack});
  const Vec2 start{RandomFloat(-600, 200), RandomFloat(-350, 350)};
  for (int i = 0; i < kPointsPerStroke; ++i) stroke->AddPoint(start + Vec2(i * 10, 40 * std::sin(i / 4.f)));
  return stroke;
}

double FrameMillis(int strokes) {
  Engine engine({.virtualClock = true});
  const Builder paper = Builder(SceneRoot()).Canvas("Canvas").Image("Paper", kFill, {.color = kWhite});
  for (int i = 0; i < strokes; ++i) AddStroke(paper);
  const auto live = AddStroke(paper);
  std::vector<double> millis;
  for (int frame = 0; frame < kFrames; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    live->AddPoint(live->points().back() + Vec2(-3, 1));
    engine.Step();
    Get<Renderer>().CaptureScreen();
    millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::ranges::sort(millis);
  return millis[kFrames / 2];
}

}  // namespace
}  // namespace tumbo

int main() { fmt::print("{} {}\n", tumbo::FrameMillis(5), tumbo::FrameMillis(500)); }
