/*
 * Measures and rasterises the glyphs of one open font on demand. entry() caches the advance of
 * each code point; glyph() adds the bitmap on first use, trimmed and copied into the shared atlas.
 * Measuring text through advance() therefore renders nothing. The atlas is held by reference and
 * must outlive any use of glyph().
 */
#include "engine/ui/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace eng {
namespace {

TTF_Font* ttf(void* h) { return static_cast<TTF_Font*>(h); }

// The alpha of every pixel of a rendered glyph, rows top first.
std::vector<std::uint8_t> alphaOf(SDL_Surface* s) {
  std::vector<std::uint8_t> out(static_cast<size_t>(s->w) * s->h);
  const SDL_PixelFormat* f = s->format;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // The pitch is in bytes and may exceed the width times four, so rows are stepped in bytes
    // before the cast to 32-bit pixels.
    auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      out[static_cast<size_t>(y) * s->w + x] =
          static_cast<std::uint8_t>((row[x] & f->Amask) >> f->Ashift);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return out;
}

}  // namespace

Font::Font(void* handle, int pixelSize, GlyphAtlas& atlas)
    : handle_(handle), pixelSize_(pixelSize), atlas_(atlas) {
  ascent_ = TTF_FontAscent(ttf(handle_));
  descent_ = TTF_FontDescent(ttf(handle_));
  height_ = TTF_FontHeight(ttf(handle_));
  lineSkip_ = TTF_FontLineSkip(ttf(handle_));
}

Font::~Font() { TTF_CloseFont(ttf(handle_)); }

Font::Glyph& Font::entry(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  // If the metrics fail the advance stays 0, and that result is cached too.
  if (TTF_GlyphMetrics32(ttf(handle_), cp, &minx, &maxx, &miny, &maxy, &adv) == 0)
    g.advance = static_cast<float>(adv);
  // References into an unordered_map survive rehashing, so a returned glyph stays valid while
  // others are added.
  return glyphs_.emplace(cp, g).first->second;
}

float Font::advance(char32_t cp) { return entry(cp).advance; }

const Font::Glyph& Font::glyph(char32_t cp) {
  Glyph& g = entry(cp);
  if (!g.rasterised) rasterise(cp, g);
  return g;
}

void Font::rasterise(char32_t cp, Glyph& g) {
  // Set before rendering, so a glyph that fails to render is not tried again; its slot keeps page
  // -1.
  g.rasterised = true;
  ++rasterised_;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(ttf(handle_), cp, SDL_Color{255, 255, 255, 255});
  if (!s) return;
  std::vector<std::uint8_t> a = alphaOf(s);
  // Trim to the inked box so the atlas holds no empty margins.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (a[static_cast<size_t>(y) * s->w + x]) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  // Still -1 when no pixel has any alpha, as for a space.
  if (x1 >= 0) {
    // The bounds are inclusive: columns 3 to 7 are 5 wide.
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<std::uint8_t> box(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      std::copy_n(&a[static_cast<size_t>(y0 + y) * s->w + x0], w, &box[static_cast<size_t>(y) * w]);
    g.slot = atlas_.add(w, h, box.data());
    // SDL_ttf puts the baseline `ascent` rows down and the pen at max(0, -minx) across.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(ttf(handle_), cp, &minx, &maxx, &miny, &maxy, &adv);
    int xstart = std::max(0, -minx);
    // Bitmap rows count down but the offset counts up: with ascent 20 and last inked row 22, y is
    // 20 - 23 = -3, below the baseline. With minx -2 the pen is at column 2, so ink from column 0
    // gets x -2.
    g.offset = {static_cast<float>(x0 - xstart), static_cast<float>(ascent_ - (y1 + 1))};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
  }
  SDL_FreeSurface(s);
}

}  // namespace eng
