#pragma once
// Pages of rasterised glyphs (RGBA, white with the glyph's coverage as alpha, rows bottom
// first as GL reads them). Page 0 also holds a small white block, so plain-colour quads and
// text share one texture and usually one draw call.
//
// Glyphs are packed on shelves; only the newest shelf of a page is ever written, so a
// renderer that uploaded a page up to some point only needs the rows from that shelf's
// bottom (uploadFromRow) to the used height to catch up.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;

  struct Slot {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;  // pixels, y from the bottom
  };
  struct Page {
    std::vector<std::uint8_t> rgba;  // kPageSize * kPageSize * 4
    unsigned version = 0;            // bumped on every change
    int usedHeight = 0;              // rows 0..usedHeight hold glyphs
    int shelfY = 0, shelfHeight = 0, shelfX = 0;
  };

  GlyphAtlas();

  // Copies a coverage bitmap (width * height bytes, top row first). Empty bitmaps get an
  // empty slot with page -1.
  Slot add(int width, int height, const std::uint8_t* coverage);

  int pageCount() const { return static_cast<int>(pages_.size()); }
  const Page& page(int i) const { return pages_[static_cast<size_t>(i)]; }
  // Texture coordinates of a slot's corners.
  static Vec2 uvMin(const Slot& s);
  static Vec2 uvMax(const Slot& s);
  // The centre of the white block on page 0.
  static Vec2 whiteUv();

 private:
  Slot place(int width, int height);
  Page& newPage();

  std::vector<Page> pages_;
};

}  // namespace eng
