#pragma once
// A terrain's heights as a picture: a 16-bit grey PNG, kept at full precision. Rows are bottom
// row first like every picture the engine reads, so sample (x, y) lies at x cells along +x and
// y cells along +z from the terrain's corner, and the file's top row is its far edge.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class HeightMap {
 public:
  static constexpr int kMaxSide = 4096;           // samples a side
  static constexpr std::uint16_t kTop = 65535;    // the sample that stands for the range's top

  // False (with the reason, not the path) on a file that cannot be read, is no PNG, has more
  // than kMaxSide samples a side, has chunks running past its end, or is not 16-bit grey.
  static bool load(const std::string& path, HeightMap& out, std::string* error = nullptr);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint16_t>& samples() const { return samples_; }
  // Every sample as a height (m): 0 is low, kTop is high; index y * width + x.
  std::vector<float> heights(float low, float high) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint16_t> samples_;
};

}  // namespace eng
