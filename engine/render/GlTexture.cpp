#include "engine/render/GlTexture.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/render/MipChain.h"

namespace eng {
namespace {

GLint glWrap(TextureWrap w) {
  switch (w) {
    case TextureWrap::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureWrap::Mirror: return GL_MIRRORED_REPEAT;
    case TextureWrap::Repeat: break;
  }
  return GL_REPEAT;
}

// A PNG file: the signature, then chunks of (length, type, data, CRC) with IHDR first (width and
// height, big-endian) and IEND last.
constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kPngHeaderBytes = 24;  // signature, IHDR length and type, width, height
constexpr std::size_t kChunkFrame = 12;       // length, type and CRC around a chunk's data

std::uint32_t bigEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::string chunkFault(const std::vector<unsigned char>& file) {
  for (std::size_t at = kPngSignature.size(); at + kChunkFrame <= file.size();) {
    const std::size_t next = at + kChunkFrame + bigEndian32(&file[at]);
    if (next > file.size()) return "a chunk runs past the end of the file";
    if (std::memcmp(&file[at + 4], "IEND", 4) == 0) return {};
    at = next;
  }
  return "the file ends before its end chunk";
}

// Checked before decoding, so a file in another format (whatever its name), one that asks for
// a huge picture or one whose chunks claim more bytes than it has is refused before the
// decoder takes memory for it. Empty when the file will do.
std::string pngFault(const std::vector<unsigned char>& file) {
  if (file.size() < kPngHeaderBytes ||
      !std::equal(kPngSignature.begin(), kPngSignature.end(), file.begin()))
    return "not a PNG file";
  if (std::memcmp(&file[12], "IHDR", 4) != 0) return "a PNG file that does not start with its header";
  const std::uint32_t w = bigEndian32(&file[16]), h = bigEndian32(&file[20]);
  const auto side = static_cast<std::uint32_t>(GlTexture::kMaxSide);
  if (w == 0 || h == 0 || w > side || h > side)
    return "a picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels (at most " +
           std::to_string(side) + "x" + std::to_string(side) + ")";
  return chunkFault(file);
}

bool readWholeFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0 || size > INT_MAX) return false;  // the decoder takes an int length
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

}  // namespace

GlTexture::~GlTexture() { release(); }

GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      width_(other.width_),
      height_(other.height_),
      options_(other.options_),
      mipmapsMade_(other.mipmapsMade_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    release();
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
    options_ = other.options_;
    mipmapsMade_ = other.mipmapsMade_;
  }
  return *this;
}

void GlTexture::release() {
  if (id_) glDeleteTextures(1, &id_);
  id_ = 0;
}

bool GlTexture::create(int width, int height, const std::uint8_t* rgba, TextureOptions options) {
  if (width <= 0 || height <= 0) return false;
  release();
  width_ = width;
  height_ = height;
  options_ = options;
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  mipmapsMade_ = false;
  if (options.filter == TextureFilter::Mipmapped && rgba) uploadMipmaps(rgba);
  applyOptions();
  return true;
}

void GlTexture::uploadMipmaps(const std::uint8_t* rgba) {
  std::vector<std::uint8_t> level;
  int w = width_, h = height_, lod = 0;
  while (w > 1 || h > 1) {
    int nw = 0, nh = 0;
    level = MipChain::halve(lod == 0 ? rgba : level.data(), w, h, nw, nh);
    w = nw;
    h = nh;
    glTexImage2D(GL_TEXTURE_2D, ++lod, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lod);
  mipmapsMade_ = true;
}

void GlTexture::update(int x, int y, int width, int height, const std::uint8_t* rgba) {
  if (!id_) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Only part of the picture is at hand here, so the GPU redoes the levels.
  if (options_.filter == TextureFilter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::setOptions(TextureOptions options) {
  options_ = options;
  if (!id_) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  applyOptions();
}

void GlTexture::applyOptions() {
  GLint mag = options_.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  GLint min = mag;
  if (options_.filter == TextureFilter::Mipmapped) {
    min = GL_LINEAR_MIPMAP_LINEAR;
    // Switched to mipmapped after its pixels were uploaded: only the GPU has them now.
    if (!mipmapsMade_) glGenerateMipmap(GL_TEXTURE_2D);
    mipmapsMade_ = true;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(options_.wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(options_.wrap));
}

void GlTexture::bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

bool GlTexture::readPixels(const std::string& path, int& width, int& height,
                           std::vector<std::uint8_t>& rgba, std::string* error) {
  std::vector<unsigned char> file;
  if (!readWholeFile(path, file)) {
    if (error) *error = "cannot read '" + path + "'";
    return false;
  }
  if (std::string fault = pngFault(file); !fault.empty()) {
    if (error) *error = "cannot read '" + path + "': " + fault;
    return false;
  }
  int channels = 0;
  // The thread-local flip keeps other users of stb_image unaffected.
  stbi_set_flip_vertically_on_load_thread(1);
  unsigned char* data = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width,
                                              &height, &channels, 4);
  stbi_set_flip_vertically_on_load_thread(0);
  if (!data) {
    if (error) *error = "cannot read '" + path + "': " + stbi_failure_reason();
    return false;
  }
  rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(data);
  return true;
}

bool GlTexture::loadFile(const std::string& path, TextureOptions options, std::string* error) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels;
  if (!readPixels(path, w, h, pixels, error)) return false;
  return create(w, h, pixels.data(), options);
}

}  // namespace eng
