/*
 * Shrinks an RGBA picture by one mipmap level, averaging blocks of four pixels channel by channel.
 * Width and height must be at least 1, and rgba must hold width * height * 4 bytes.
 */
#include "engine/render/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace eng {

std::vector<std::uint8_t> MipChain::halve(const std::uint8_t* rgba, int width, int height, int& outWidth,
                                          int& outHeight) {
  // A width of 5 gives 2 columns, read from source columns 0-1 and 2-3.
  outWidth = std::max(1, width / 2);
  outHeight = std::max(1, height / 2);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * 4);
  auto at = [&](int x, int y, int c) {
    return static_cast<unsigned>(rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(c)]);
  };
  std::size_t i = 0;
  for (int y = 0; y < outHeight; ++y) {
    // A side of 1 has no pair: the block is that one row or column twice.
    int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < outWidth; ++x) {
      int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      // The added 2 rounds to nearest: 1, 2, 2, 2 sum to 7, and 9 / 4 gives 2.
      for (int c = 0; c < 4; ++c)
        out[i++] = static_cast<std::uint8_t>((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
    }
  }
  return out;
}

}  // namespace eng
