/*
 * Reads a file into memory and checks its PNG structure without decoding any pixels. The calls go
 * read(), then fault(), then header() once fault() has returned an empty string. fault() tests the
 * fixed-position header before it walks the chunks, and both use the same byte offsets. Chunk CRCs
 * are not compared.
 */
#include "engine/render/PngFile.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <fstream>

namespace eng {
namespace {

// The signature, then chunks of (length, type, data, CRC) with IHDR first (width, height, bit
// depth, colour type, ...; big-endian) and IEND last.
constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Offsets from the start of the file: 8 signature bytes, 4 of length, 4 of type, then the header's
// data from 16.
constexpr std::size_t kHeaderLengthAt = 8;
constexpr std::size_t kHeaderTypeAt = 12;
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeightAt = 20;
constexpr std::size_t kBitDepthAt = 24;
constexpr std::size_t kColourTypeAt = 25;
constexpr std::uint32_t kHeaderDataBytes = 13;
constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around a chunk's data
// 8 + 12 + 13 = 33, the fewest bytes that hold every header field read here.
constexpr std::size_t kHeaderChunkEnd = kHeaderLengthAt + kChunkFrame + kHeaderDataBytes;

// Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more does not reach
// a sign bit. Bytes 0, 0, 1, 0 give 256.
std::uint32_t bigEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::string chunkFault(const std::vector<unsigned char>& file) {
  // The loop condition guarantees that the length and type can be read. A header chunk at 8 with
  // 13 data bytes puts the next chunk at 33. Bytes after the end chunk are ignored.
  for (std::size_t at = kSignature.size(); at + kChunkFrame <= file.size();) {
    const std::size_t next = at + kChunkFrame + bigEndian32(&file[at]);
    if (next > file.size()) return "a chunk runs past the end of the file";
    if (std::memcmp(&file[at + 4], "IEND", 4) == 0) return {};
    at = next;
  }
  return "the file ends before its end chunk";
}

}  // namespace

bool PngFile::read(const std::string& path, std::vector<unsigned char>& bytes) {
  // Opening at the end makes tellg() the file's size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0 || size > INT_MAX) return false;  // the decoder takes an int length
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

std::string PngFile::fault(const std::vector<unsigned char>& bytes, int maxSide) {
  // The size test must come first, as the checks below index fixed offsets.
  if (bytes.size() < kHeaderChunkEnd || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
    return "not a PNG file";
  if (std::memcmp(&bytes[kHeaderTypeAt], "IHDR", 4) != 0 ||
      bigEndian32(&bytes[kHeaderLengthAt]) != kHeaderDataBytes)
    return "a PNG file that does not start with its header";
  const Header h = header(bytes);
  // maxSide must not be negative: the cast would turn it into a huge limit.
  const auto side = static_cast<std::uint32_t>(maxSide);
  if (h.width == 0 || h.height == 0 || h.width > side || h.height > side)
    return "a picture of " + std::to_string(h.width) + "x" + std::to_string(h.height) +
           " pixels (at most " + std::to_string(side) + "x" + std::to_string(side) + ")";
  return chunkFault(bytes);
}

PngFile::Header PngFile::header(const std::vector<unsigned char>& bytes) {
  Header h;
  if (bytes.size() < kHeaderChunkEnd) return h;
  h.width = bigEndian32(&bytes[kWidthAt]);
  h.height = bigEndian32(&bytes[kHeightAt]);
  h.bitDepth = bytes[kBitDepthAt];
  h.colourType = bytes[kColourTypeAt];
  return h;
}

}  // namespace eng
