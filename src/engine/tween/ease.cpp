/*
 * Maps a share of the time to a share of the way through a table of curve functions indexed by the
 * enum's value, with both ends answered before the table is asked.
 */
#include "engine/tween/ease.h"

#include <tweeny/easing.h>

#include <iterator>

namespace tumbo {
namespace {

using Curves = tweeny::easing;

// In the order of Ease.
constexpr float (*kCurves[])(float, float, float) = {
    Curves::linearEasing::run<float>,         Curves::sinusoidalInEasing::run<float>,
    Curves::sinusoidalOutEasing::run<float>,  Curves::sinusoidalInOutEasing::run<float>,
    Curves::quadraticInEasing::run<float>,    Curves::quadraticOutEasing::run<float>,
    Curves::quadraticInOutEasing::run<float>, Curves::cubicInEasing::run<float>,
    Curves::cubicOutEasing::run<float>,       Curves::cubicInOutEasing::run<float>,
    Curves::backInEasing::run<float>,         Curves::backOutEasing::run<float>,
    Curves::backInOutEasing::run<float>,      Curves::elasticOutEasing::run<float>,
    Curves::bounceOutEasing::run<float>,
};
// Catches a curve or an enumerator added on one side alone; their order has to be kept by hand.
static_assert(std::size(kCurves) == static_cast<size_t>(Ease::OutBounce) + 1);

}  // namespace

float Eased(Ease ease, float progress) {
  if (progress <= 0) return 0;
  // Glide tests for exactly 1 to land on its goal, so a curve's rounding must not decide this.
  if (progress >= 1) return 1;
  return kCurves[static_cast<size_t>(ease)](progress, 0, 1);
}

}  // namespace tumbo
