/*
 * Measures a frame as the thread's CPU time less the renderer's rasterising time, keeps the
 * figures in milliseconds, and sums the run up in one line.
 */
#include "host/stats.h"

#include <sys/resource.h>

#include <algorithm>

#include "engine/graphics/renderer.h"

namespace tumbo::desktop {

void Stats::Step(Module& module) {
  auto& renderer = module.engine().Get<Renderer>();
  renderer.measuring = true;
  const double before = ThreadSeconds() - renderer.secondsRasterising();
  module.Step();
  frameMillis.push_back((ThreadSeconds() - renderer.secondsRasterising() - before) * 1000);
  mostDrawCalls = std::max(mostDrawCalls, renderer.drawCalls());
}

std::string Stats::Summary() const {
  auto sorted = frameMillis;
  std::ranges::sort(sorted);
  const auto percentile = [&](size_t percent) {
    // The index rounds down: of 200 frames, the 99th percentile is 199 * 99 / 100 = 197, the third
    // slowest.
    return sorted.empty() ? 0 : sorted[(sorted.size() - 1) * percent / 100];
  };
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux counts ru_maxrss in kilobytes.
  return fmt::format(
      "stats: {} frames, CPU per frame {:.3f} ms median, {:.3f} ms p99, {:.3f} ms worst, {} draw calls, {} MB peak",
      sorted.size(), percentile(50), percentile(99), percentile(100), mostDrawCalls, usage.ru_maxrss / 1024);
}

}  // namespace tumbo::desktop
