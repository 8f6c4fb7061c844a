#include "engine/ui/GlyphAtlas.h"

namespace eng {
namespace {

constexpr int kPad = 1;  // empty texels around each glyph: no bleeding when filtered
constexpr int kWhiteSize = 4;

}  // namespace

GlyphAtlas::GlyphAtlas() {
  newPage();
  std::vector<std::uint8_t> white(kWhiteSize * kWhiteSize, 255);
  add(kWhiteSize, kWhiteSize, white.data());
}

GlyphAtlas::Page& GlyphAtlas::newPage() {
  pages_.emplace_back();
  // White everywhere with zero alpha, so filtering at a glyph's edge never darkens it.
  auto& px = pages_.back().rgba;
  px.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 255);
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;
  return pages_.back();
}

GlyphAtlas::Slot GlyphAtlas::place(int width, int height) {
  int w = width + 2 * kPad, h = height + 2 * kPad;
  if (w > kPageSize || h > kPageSize) return {};
  Page* p = &pages_.back();
  if (p->shelfX + w > kPageSize || h > p->shelfHeight) {
    // A new shelf on top of the used rows, or a new page when none fits.
    int y = p->usedHeight;
    if (y + h > kPageSize) {
      p = &newPage();
      y = 0;
    }
    p->shelfY = y;
    p->shelfHeight = h;
    p->shelfX = 0;
    p->usedHeight = y + h;
  }
  Slot s{static_cast<int>(pages_.size()) - 1, p->shelfX + kPad, p->shelfY + kPad, width, height};
  p->shelfX += w;
  return s;
}

GlyphAtlas::Slot GlyphAtlas::add(int width, int height, const std::uint8_t* coverage) {
  if (width <= 0 || height <= 0) return {};
  Slot s = place(width, height);
  if (s.page < 0) return s;
  Page& p = pages_[static_cast<size_t>(s.page)];
  for (int row = 0; row < height; ++row) {
    // Top row of the bitmap goes to the highest atlas row.
    std::uint8_t* dst =
        p.rgba.data() + (static_cast<size_t>(s.y + height - 1 - row) * kPageSize + s.x) * 4;
    const std::uint8_t* src = coverage + static_cast<size_t>(row) * width;
    for (int x = 0; x < width; ++x) {
      dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
      dst[x * 4 + 3] = src[x];
    }
  }
  ++p.version;
  return s;
}

Vec2 GlyphAtlas::uvMin(const Slot& s) {
  return Vec2(static_cast<float>(s.x), static_cast<float>(s.y)) / static_cast<float>(kPageSize);
}

Vec2 GlyphAtlas::uvMax(const Slot& s) {
  return Vec2(static_cast<float>(s.x + s.width), static_cast<float>(s.y + s.height)) /
         static_cast<float>(kPageSize);
}

Vec2 GlyphAtlas::whiteUv() {
  float c = (kPad + kWhiteSize * 0.5f) / kPageSize;
  return {c, c};
}

}  // namespace eng
