/*
 * Owns one GL texture and keeps its pixels, smaller levels and sampling settings together.
 * loadFile() decodes through readPixels() and passes the rows to create(), which uploads them,
 * builds levels on the CPU if asked and ends in applyOptions(). Later changes go through update()
 * or setOptions(), where the GPU makes the levels. The private helpers act on whatever texture is
 * bound, so their callers bind first.
 */
#include "engine/render/GlTexture.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <utility>

#include "engine/render/MipChain.h"
#include "engine/render/PngFile.h"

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

}  // namespace

GlTexture::~GlTexture() { release(); }

// Taking the id and leaving 0 behind gives the texture one owner; the moved-from object's
// destructor then deletes nothing.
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
  // Checked before release(), so a bad size leaves the existing texture as it was.
  if (width <= 0 || height <= 0) return false;
  release();
  width_ = width;
  height_ = height;
  options_ = options;
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  // Rows are read tightly packed, whatever alignment other code left set.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Null pixels only reserve storage with undefined contents, to be filled by update().
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  mipmapsMade_ = false;
  if (options.filter == TextureFilter::Mipmapped && rgba) uploadMipmaps(rgba);
  applyOptions();
  return true;
}

// Expects the texture bound and level 0 uploaded. Each level is made from the one before; GL wants
// sides halved, rounded down and at least 1, so 8 by 2 goes to 4 by 1, 2 by 1 and 1 by 1, and lod
// ends at 3.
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
  // Names the last level uploaded as the end of the chain, which GL needs to treat the texture as
  // complete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lod);
  mipmapsMade_ = true;
}

// Does nothing before create(). The region must lie inside the texture, and rgba must hold width *
// height * 4 bytes.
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
  // Magnification has no mipmap modes, so Mipmapped uses plain linear there.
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

// The unit stays active afterwards, so a later create(), update() or setOptions() replaces the
// binding on that same unit.
void GlTexture::bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

bool GlTexture::readPixels(const std::string& path, int& width, int& height,
                           std::vector<std::uint8_t>& rgba, std::string* error) {
  std::vector<unsigned char> file;
  if (!PngFile::read(path, file)) {
    if (error) *error = "cannot read '" + path + "'";
    return false;
  }
  // The file is checked before decoding, which bounds the decoded size: 4096 * 4096 * 4 is
  // 67,108,864 bytes.
  if (std::string fault = PngFile::fault(file, kMaxSide); !fault.empty()) {
    if (error) *error = "cannot read '" + path + "': " + fault;
    return false;
  }
  int channels = 0;
  // The thread-local flip keeps other users of stb_image unaffected.
  stbi_set_flip_vertically_on_load_thread(1);
  unsigned char* data = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width,
                                              &height, &channels, 4);
  // Switched back before the result is tested, so a failed decode does not leave the flip on.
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
  // Decoding comes first, so a file that fails to load leaves the current texture untouched.
  if (!readPixels(path, w, h, pixels, error)) return false;
  return create(w, h, pixels.data(), options);
}

}  // namespace eng
