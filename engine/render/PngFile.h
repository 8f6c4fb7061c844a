#pragma once
// A PNG file as the engine's picture readers take it: read whole, then checked before any
// decoder sees it, so a file in another format (whatever its name), one that asks for a huge
// picture or one whose chunks claim more bytes than it has is refused before the decoder takes
// memory for it.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class PngFile {
 public:
  // What the header chunk says. Colour types: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA.
  struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;   // bits per sample
    int colourType = 0;
  };
  static constexpr int kGrey = 0;

  // The whole file; false when it cannot be read or is too long for the decoder's int length.
  static bool read(const std::string& path, std::vector<unsigned char>& bytes);
  // Empty when the file will do: a PNG signature, the header chunk first, at most maxSide
  // pixels a side, every chunk inside the file up to the end chunk. Otherwise the reason.
  static std::string fault(const std::vector<unsigned char>& bytes, int maxSide);
  // The header of a file that fault() passed.
  static Header header(const std::vector<unsigned char>& bytes);
};

}  // namespace eng
