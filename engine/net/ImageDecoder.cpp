#include "engine/net/ImageDecoder.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

namespace eng {
namespace {

constexpr unsigned char kPngMagic[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char kJpegMagic[] = {0xff, 0xd8, 0xff};

bool startsWith(std::string_view bytes, const unsigned char* magic, size_t n) {
  return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

ImageDecodeResult failed(std::string why) {
  ImageDecodeResult r;
  r.error = std::move(why);
  return r;
}

std::string stbReason() {
  const char* why = stbi_failure_reason();
  return why ? why : "unknown";
}

}  // namespace

ImageFormat ImageDecoder::sniff(std::string_view bytes) {
  if (startsWith(bytes, kPngMagic, sizeof kPngMagic)) return ImageFormat::Png;
  if (startsWith(bytes, kJpegMagic, sizeof kJpegMagic)) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

ImageDecodeResult ImageDecoder::decode(std::string_view bytes) {
  if (sniff(bytes) == ImageFormat::Unknown) return failed("not a PNG or JPEG picture");
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return failed("picture too long");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The size is read from the header before any pixel memory is taken.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels))
    return failed("unreadable picture: " + stbReason());
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
    return failed("picture of " + std::to_string(w) + "x" + std::to_string(h) +
                  " is larger than " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide));
  stbi_set_flip_vertically_on_load_thread(1);  // bottom row first
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  stbi_set_flip_vertically_on_load_thread(0);
  if (!pixels) return failed("undecodable picture: " + stbReason());
  std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  ImageDecodeResult r;
  r.image = PixelImage::fromRgba(w, h, std::move(rgba));
  r.ok = !r.image.empty();
  if (!r.ok) r.error = "undecodable picture";
  return r;
}

}  // namespace eng
