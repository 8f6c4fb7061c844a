#pragma once
// The smaller levels of a mipmapped texture, made on the CPU. Each level is half the one above
// (rounded down, at least 1 pixel a side) and each of its pixels the rounded mean of the 2x2
// block of the level above that it covers; an odd last row or column of the level above is
// left out. A software GL builds mipmaps by compiling shader code on first use, which showed
// as a hitch the first time a texture was met.
#include <cstdint>
#include <vector>

namespace eng {

class MipChain {
 public:
  // The level below `rgba` (width x height, 4 bytes a pixel); its size in outWidth, outHeight.
  static std::vector<std::uint8_t> halve(const std::uint8_t* rgba, int width, int height, int& outWidth,
                                         int& outHeight);
};

}  // namespace eng
