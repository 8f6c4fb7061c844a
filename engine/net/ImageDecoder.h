#pragma once
// Pictures downloaded at run time: PNG or JPEG, told apart by their first bytes (never by the
// name or the content type they came with), at most kMaxSide pixels a side, decoded to RGBA
// rows bottom row first. So pixel (0, 0) is the picture's lower-left corner, where a sprite made
// from the whole picture has its pivot, and MaterialLibrary::setTexture takes it as it is.
#include <string>
#include <string_view>

#include "engine/render/PixelImage.h"

namespace eng {

enum class ImageFormat { Unknown, Png, Jpeg };

struct ImageDecodeResult {
  bool ok = false;
  PixelImage image;
  std::string error;
};

class ImageDecoder {
 public:
  static constexpr int kMaxSide = 2048;  // pixels

  static ImageFormat sniff(std::string_view bytes);
  [[nodiscard]] static ImageDecodeResult decode(std::string_view bytes);
};

}  // namespace eng
