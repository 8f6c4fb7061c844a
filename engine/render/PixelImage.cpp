/*
 * Stores a picture as one byte array, row after row, and converts between its bytes and float
 * colours on access. The pixel methods index rgba_ from width_ and height_, so it must hold width_
 * * height_ * 4 bytes; code that changes it through the mutable rgba() has to keep that size. An
 * empty picture reads as a default colour or 0 and is not saved.
 */
#include "engine/render/PixelImage.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GlTexture.h"

namespace eng {
namespace {

// Rounds rather than truncates: 0.5 becomes 127.5 and is stored as 128. Values outside 0..1 are
// clamped first, so they cannot wrap round in the byte.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

}  // namespace

PixelImage::PixelImage(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
  rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) setPixel(x, y, fill);
}

PixelImage PixelImage::fromRgba(int width, int height, std::vector<std::uint8_t> rgba) {
  PixelImage img;
  // A size that does not match the bytes gives an empty picture, so callers should test empty().
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return img;
  img.width_ = width;
  img.height_ = height;
  img.rgba_ = std::move(rgba);
  return img;
}

Color PixelImage::pixel(int x, int y) const {
  if (empty()) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Unlike reads, writes outside the picture are dropped, not moved to the edge.
void PixelImage::setPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
}

float PixelImage::sampleGray(float u, float v) const {
  if (empty()) return 0;
  // 0 and 1 fall on the first and last pixel: with width 5, u = 0.6 gives fx = 2.4, so column 2 is
  // blended with 40% of column 3. At u = 1, x0 + 1 is one past the end, and pixel() clamps it.
  float fx = clamp01(u) * static_cast<float>(width_ - 1);
  float fy = clamp01(v) * static_cast<float>(height_ - 1);
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  auto gray = [&](int x, int y) {
    Color c = pixel(x, y);
    return (c.r + c.g + c.b) / 3.0f;
  };
  float bottom = gray(x0, y0) + (gray(x0 + 1, y0) - gray(x0, y0)) * tx;
  float top = gray(x0, y0 + 1) + (gray(x0 + 1, y0 + 1) - gray(x0, y0 + 1)) * tx;
  return bottom + (top - bottom) * ty;
}

bool PixelImage::load(const std::string& path, PixelImage& out, std::string* error) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  // The pixels go into locals first, so a failed load leaves out as it was.
  if (!GlTexture::readPixels(path, w, h, px, error)) return false;
  out.width_ = w;
  out.height_ = h;
  out.rgba_ = std::move(px);
  return true;
}

bool PixelImage::savePng(const std::string& path) const {
  if (empty()) return false;
  // Our rows run bottom first; the file's run top first.
  const size_t stride = static_cast<size_t>(width_) * 4;
  std::vector<std::uint8_t> flipped(rgba_.size());
  for (size_t y = 0; y < static_cast<size_t>(height_); ++y)
    std::copy_n(rgba_.data() + (static_cast<size_t>(height_) - 1 - y) * stride, stride,
                flipped.data() + y * stride);
  return stbi_write_png(path.c_str(), width_, height_, 4, flipped.data(), static_cast<int>(stride)) != 0;
}

}  // namespace eng
