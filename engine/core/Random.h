#pragma once
// The one seeded generator every source of chance goes through, so a run repeats exactly.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
  }
  std::uint64_t seed() const { return seed_; }
  int range(int lo, int hiInclusive);  // both ends included; swapped ends are accepted
  float range(float lo, float hi);     // in [lo, hi]
  float value();                       // in [0, 1]

 private:
  std::uint64_t seed_ = 1;
  std::mt19937_64 engine_;
};

}  // namespace eng
