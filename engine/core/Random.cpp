#include "engine/core/Random.h"

#include <utility>

namespace eng {

int Random::range(int lo, int hiInclusive) {
  if (lo > hiInclusive) std::swap(lo, hiInclusive);
  std::uniform_int_distribution<int> d(lo, hiInclusive);
  return d(engine_);
}

float Random::value() {
  // 24 random bits give every float step in [0, 1] the same chance.
  return static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace eng
