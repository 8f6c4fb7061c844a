/*
 * Builds a PNG in memory from a list of samples. bytes() lays the samples out as rows, wraps them
 * in a zlib stream and frames header, pixels and end mark as chunks with checksums; save() writes
 * that string to a file. Size, depth and colour type go into the header as given, which lets a
 * test make pictures a reader must refuse.
 */
#include "harness/TestPng.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace testing_support {
namespace {

std::uint32_t crc32(const std::string& bytes) {
  // Built once, on the first call: the CRC of each possible byte, so the loop below takes a byte
  // per step instead of a bit.
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

// Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half. For "a" (97)
// both become 98, giving 0x00620062.
std::uint32_t adler32(const std::string& bytes) {
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : bytes) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

std::string bigEndian32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// The length counts the data alone, while the CRC also covers the type.
std::string chunk(const std::string& type, const std::string& data) {
  return bigEndian32(static_cast<std::uint32_t>(data.size())) + type + data +
         bigEndian32(crc32(type + data));
}

// A zlib stream of stored (uncompressed) blocks.
std::string storedZlib(const std::string& raw) {
  std::string out("\x78\x01", 2);
  constexpr std::size_t kBlock = 65535;
  std::size_t at = 0;
  // The body runs at least once, so empty input still gets its final block. 70000 bytes become
  // blocks of 65535 and 4465, with only the second marked last.
  do {
    const std::size_t n = std::min(kBlock, raw.size() - at);
    const bool last = at + n == raw.size();
    const auto len = static_cast<std::uint16_t>(n);
    // Deflate requires a stored block's length to be followed by its complement.
    const auto nlen = static_cast<std::uint16_t>(~len);
    out += static_cast<char>(last ? 1 : 0);
    out += {static_cast<char>(len & 0xff), static_cast<char>(len >> 8),
            static_cast<char>(nlen & 0xff), static_cast<char>(nlen >> 8)};
    out += raw.substr(at, n);
    at += n;
  } while (at < raw.size());
  return out + bigEndian32(adler32(raw));
}

int channels(int colourType) {
  switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

}  // namespace

std::string TestPng::bytes() const {
  const std::size_t perRow = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels(colourType));
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (std::size_t i = 0; i < perRow; ++i) {
      const std::size_t at = static_cast<std::size_t>(y) * perRow + i;
      // A short sample list is padded with zeros; surplus samples are ignored.
      const std::uint16_t s = at < samples.size() ? samples[at] : 0;
      // At 16 bits the high byte goes first: 0x1234 is written as 12 34.
      if (bitDepth == 16) raw += static_cast<char>(s >> 8);
      raw += static_cast<char>(s & 0xff);
    }
  }
  const std::string header = bigEndian32(static_cast<std::uint32_t>(width)) +
                             bigEndian32(static_cast<std::uint32_t>(height)) +
                             std::string{static_cast<char>(bitDepth), static_cast<char>(colourType), 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", storedZlib(raw)) +
         chunk("IEND", "");
}

void TestPng::save(const std::string& path) const { std::ofstream(path, std::ios::binary) << bytes(); }

}  // namespace testing_support
