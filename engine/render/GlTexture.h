#pragma once
// A 2D RGBA8 GL texture from pixels made in code or from a PNG file (stb_image) of at most
// kMaxSide pixels a side; files in other formats are refused whatever their name. Rows are
// bottom row first, as GL reads them, so texture coordinate (0, 0) is the picture's lower-left
// corner; PNG files are flipped on load to match. Mipmapped textures get their smaller levels
// from the CPU (MipChain). Needs a current GL context.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class TextureFilter { Nearest, Linear, Mipmapped };  // Mipmapped: trilinear
enum class TextureWrap { Repeat, Clamp, Mirror };

struct TextureOptions {
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;
};

class GlTexture {
 public:
  GlTexture() = default;
  ~GlTexture();
  GlTexture(GlTexture&& other) noexcept;
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  // width * height * 4 bytes, bottom row first.
  bool create(int width, int height, const std::uint8_t* rgba, TextureOptions options = {});
  static constexpr int kMaxSide = 4096;  // pixels, for width and height of a picture file

  // A PNG at an absolute or working-directory path.
  bool loadFile(const std::string& path, TextureOptions options = {}, std::string* error = nullptr);
  // Replaces a region (x, y from the lower left) of an existing texture.
  void update(int x, int y, int width, int height, const std::uint8_t* rgba);
  void setOptions(TextureOptions options);

  void bind(int unit = 0) const;
  bool valid() const { return id_ != 0; }
  unsigned int id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const TextureOptions& options() const { return options_; }

  // Decodes a PNG file into RGBA rows, bottom row first. False (with the file and the reason)
  // on failure, including a file that is no PNG, is larger than kMaxSide a side or whose
  // chunks claim more bytes than it holds.
  static bool readPixels(const std::string& path, int& width, int& height,
                         std::vector<std::uint8_t>& rgba, std::string* error = nullptr);

 private:
  void release();
  void applyOptions();
  void uploadMipmaps(const std::uint8_t* rgba);

  unsigned int id_ = 0;
  int width_ = 0;
  int height_ = 0;
  TextureOptions options_;
  bool mipmapsMade_ = false;  // every level below the picture is uploaded
};

}  // namespace eng
