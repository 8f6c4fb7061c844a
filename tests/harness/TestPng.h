#pragma once
// PNG files made in a test, in any bit depth and colour type the format allows, so a reader
// can be shown the pictures it must take and the ones it must refuse. Pixel data goes in
// uncompressed deflate blocks.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct TestPng {
  int width = 1;
  int height = 1;
  int bitDepth = 16;
  int colourType = 0;                  // 0 grey, 2 RGB, 4 grey and alpha, 6 RGBA
  std::vector<std::uint16_t> samples;  // every channel of every pixel, the file's top row first

  std::string bytes() const;
  void save(const std::string& path) const;
};

}  // namespace testing_support
