// Mipmap levels made on the CPU: each the rounded mean of the 2x2 blocks of the level above, for
// even, odd and one-pixel-wide pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/MipChain.h"

namespace {

// The box filter written out plainly: the mean of the (up to) four pixels a target pixel
// covers, a one-pixel side counting its single row or column twice.
std::vector<std::uint8_t> referenceHalf(const std::vector<std::uint8_t>& src, int w, int h) {
  int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
  std::vector<std::uint8_t> out;
  for (int y = 0; y < nh; ++y)
    for (int x = 0; x < nw; ++x)
      for (int c = 0; c < 4; ++c) {
        double sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) {
            int sx = std::min(2 * x + dx, w - 1), sy = std::min(2 * y + dy, h - 1);
            sum += src[static_cast<size_t>((sy * w + sx) * 4 + c)];
          }
        out.push_back(static_cast<std::uint8_t>(std::floor(sum / 4 + 0.5)));
      }
  return out;
}

TEST(MipChainTest, EveryLevelDownToOnePixelIsTheBoxFilterOfTheOneAbove) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{8, 8}, Case{16, 4}, Case{5, 3}, Case{7, 1}, Case{1, 6}, Case{256, 255}}) {
    eng::Random random(static_cast<std::uint64_t>(c.w * 1000 + c.h));
    std::vector<std::uint8_t> level(static_cast<size_t>(c.w * c.h * 4));
    for (auto& b : level) b = static_cast<std::uint8_t>(random.range(0, 255));
    int w = c.w, h = c.h, levels = 0;
    while (w > 1 || h > 1) {
      int nw = 0, nh = 0;
      std::vector<std::uint8_t> half = eng::MipChain::halve(level.data(), w, h, nw, nh);
      ASSERT_EQ(nw, std::max(1, w / 2)) << c.w << "x" << c.h;
      ASSERT_EQ(nh, std::max(1, h / 2)) << c.w << "x" << c.h;
      ASSERT_EQ(half, referenceHalf(level, w, h)) << c.w << "x" << c.h << " at " << w << "x" << h;
      level = std::move(half);
      w = nw;
      h = nh;
      ++levels;
    }
    EXPECT_EQ(levels, static_cast<int>(std::floor(std::log2(std::max(c.w, c.h))))) << c.w << "x" << c.h;
  }
}

TEST(MipChainTest, FlatColourStaysAndTwoColoursMeetHalfWay) {
  std::vector<std::uint8_t> flat(4 * 4 * 4, 77);
  int w = 0, h = 0;
  EXPECT_EQ(eng::MipChain::halve(flat.data(), 4, 4, w, h), std::vector<std::uint8_t>(2 * 2 * 4, 77));
  // Black and white columns: every pixel below is mid grey, rounded up; alpha as given.
  std::vector<std::uint8_t> stripes;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) stripes.insert(stripes.end(), {std::uint8_t(x * 255), std::uint8_t(x * 255), 0, 255});
  EXPECT_EQ(eng::MipChain::halve(stripes.data(), 2, 2, w, h), (std::vector<std::uint8_t>{128, 128, 0, 255}));
}

}  // namespace
