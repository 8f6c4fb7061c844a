#pragma once
// RGBA8 pixels on the CPU, bottom row first (as GL reads them): textures made in code, height
// maps, screenshots read back from the frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, Color fill = Color(0, 0, 0, 1));
  // Takes decoded pixels as they are: width * height * 4 bytes, bottom row first.
  static PixelImage fromRgba(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }
  std::vector<std::uint8_t>& rgba() { return rgba_; }

  // (x, y) from the lower-left corner; out-of-range reads clamp to the edge.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, const Color& c);
  // Bilinear sample of the brightness (mean of r, g, b) at u, v in 0..1.
  float sampleGray(float u, float v) const;

  // PNG through stb_image / stb_image_write; the file's top row is the picture's top.
  static bool load(const std::string& path, PixelImage& out, std::string* error = nullptr);
  bool savePng(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace eng
