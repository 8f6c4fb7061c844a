#pragma once
// One font file at one pixel size: its line metrics and its glyphs, each measured once and
// rasterised once into the shared glyph atlas. Laying out a string that was laid out before
// costs a hash lookup per character and no rendering. Glyphs sit at whole-pixel advances
// without kerning, exactly where SDL_ttf puts them when it renders a whole line.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/math/Math.h"
#include "engine/ui/GlyphAtlas.h"

namespace eng {

class Font {
 public:
  struct Glyph {
    float advance = 0;  // pixels
    bool rasterised = false;
    GlyphAtlas::Slot slot;  // page -1: nothing to draw (a space)
    Vec2 offset{0};         // bitmap's lower-left from the pen on the baseline, pixels, y up
    Vec2 size{0};           // bitmap size, pixels
  };

  // `handle` is an open TTF_Font; the Font closes it.
  Font(void* handle, int pixelSize, GlyphAtlas& atlas);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pixelSize() const { return pixelSize_; }
  int ascent() const { return ascent_; }    // pixels above the baseline
  int descent() const { return descent_; }  // negative: below the baseline
  int height() const { return height_; }
  int lineSkip() const { return lineSkip_; }

  // Advance only (no rendering): enough to measure and break lines.
  float advance(char32_t cp);
  // Measured and rasterised.
  const Glyph& glyph(char32_t cp);

  size_t rasterisedCount() const { return rasterised_; }

 private:
  Glyph& entry(char32_t cp);
  void rasterise(char32_t cp, Glyph& g);

  void* handle_;
  int pixelSize_;
  GlyphAtlas& atlas_;
  int ascent_ = 0, descent_ = 0, height_ = 0, lineSkip_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  size_t rasterised_ = 0;
};

}  // namespace eng
