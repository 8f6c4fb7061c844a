#include "engine/net/ImageDecoder.h"

#include <SDL.h>
#include <SDL2/SDL_image.h>
#include <stb/stb_image.h>

#include <climits>
#include <cstdint>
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

// A PNG's chunks (length, type, data, CRC) must each end inside the body, up to IEND: the
// decoder takes memory for a chunk by its stated length before it reads the data.
constexpr std::size_t kChunkFrame = 12;  // bytes of length, type and CRC around a chunk's data

std::uint32_t bigEndian32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

bool pngChunksFit(std::string_view bytes) {
  for (std::size_t at = sizeof kPngMagic; at + kChunkFrame <= bytes.size();) {
    const std::size_t next = at + kChunkFrame + bigEndian32(bytes.data() + at);
    if (next > bytes.size()) return false;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
    at = next;
  }
  return false;
}

std::string stbReason() {
  const char* why = stbi_failure_reason();
  return why ? why : "unknown";
}

// A JPEG's size from its frame header (SOF0..SOF15 but DHT, JPG and DAC), walking the marker
// segments from the start; false when the scan or the data ends first.
bool jpegSize(std::string_view b, int& width, int& height) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
  std::size_t at = 2;  // after SOI
  while (at + 4 <= b.size()) {
    if (byte(at) != 0xFF) return false;
    const unsigned char marker = byte(at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // segments without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // end of image, or scan data before any frame
    const std::size_t length = std::size_t{byte(at + 2)} << 8 | byte(at + 3);
    if (length < 2 || at + 2 + length > b.size()) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7) return false;
      height = byte(at + 5) << 8 | byte(at + 6);
      width = byte(at + 7) << 8 | byte(at + 8);
      return true;
    }
    at += 2 + length;
  }
  return false;
}

ImageDecodeResult decodePng(std::string_view bytes) {
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load_thread(1);  // bottom row first
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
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

// JPEG goes through libjpeg-turbo (by SDL_image): stb's JPEG decoder reads out of bounds on
// damaged files, and these come from a server.
ImageDecodeResult decodeJpeg(std::string_view bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* decoded = rw ? IMG_LoadJPG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!decoded) return failed(std::string("undecodable picture: ") + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return failed(std::string("undecodable picture: ") + SDL_GetError());
  const int w = rgba->w, h = rgba->h;
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < h; ++y)  // bottom row first
    std::memcpy(&pixels[row * static_cast<std::size_t>(h - 1 - y)],
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch, row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  ImageDecodeResult r;
  r.image = PixelImage::fromRgba(w, h, std::move(pixels));
  r.ok = !r.image.empty();
  if (!r.ok) r.error = "undecodable picture";
  return r;
}

}  // namespace

ImageFormat ImageDecoder::sniff(std::string_view bytes) {
  if (startsWith(bytes, kPngMagic, sizeof kPngMagic)) return ImageFormat::Png;
  if (startsWith(bytes, kJpegMagic, sizeof kJpegMagic)) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

ImageDecodeResult ImageDecoder::decode(std::string_view bytes) {
  const ImageFormat format = sniff(bytes);
  if (format == ImageFormat::Unknown) return failed("not a PNG or JPEG picture");
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return failed("picture too long");
  int w = 0, h = 0;
  // The size is read from the header before any pixel memory is taken.
  if (format == ImageFormat::Png) {
    if (!pngChunksFit(bytes)) return failed("unreadable picture: a chunk runs past the end, or no end chunk");
    int channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                               &w, &h, &channels))
      return failed("unreadable picture: " + stbReason());
  } else if (!jpegSize(bytes, w, h)) {
    return failed("unreadable picture: no JPEG frame header");
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
    return failed("picture of " + std::to_string(w) + "x" + std::to_string(h) +
                  " is larger than " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide));
  ImageDecodeResult r = format == ImageFormat::Png ? decodePng(bytes) : decodeJpeg(bytes);
  if (r.ok && (r.image.width() > kMaxSide || r.image.height() > kMaxSide)) return failed("picture larger than its header said");
  return r;
}

}  // namespace eng
