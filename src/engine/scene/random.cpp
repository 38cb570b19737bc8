#include "engine/scene/random.h"

#include <random>

#include "engine/scene/engine.h"

namespace tumbo {
namespace {

// The standard fixes this generator's numbers but not its distributions', so the ranges are worked out below.
struct Dice {
  std::mt19937 next{Engine::Current().config().seed};
};

}  // namespace

int RandomInt(int low, int high) {
  if (high <= low) return low;
  const auto span = static_cast<uint64_t>(int64_t{high} - low);
  return static_cast<int>(low + static_cast<int64_t>(Get<Dice>().next() * span >> 32));
}

float RandomFloat(float low, float high) {
  return glm::mix(low, high, static_cast<float>(Get<Dice>().next() * 0x1p-32));
}

}  // namespace tumbo
