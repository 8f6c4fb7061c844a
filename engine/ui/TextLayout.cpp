/*
 * Decodes UTF-8 into code points, breaks them into lines and emits a textured quad for each glyph
 * that has an atlas page. Measuring happens in font pixels: the rectangle is divided by
 * unitsPerPixel on the way in, and positions are multiplied by it on the way out. fits and build
 * share breakLines, so a size accepted by the first gets the same line breaks in the second.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
constexpr float kSlack = 0.5f;  // pixels: rounding never pushes a word to the next line

// The next code point of UTF-8 text; malformed bytes read as U+FFFD.
char32_t nextCodePoint(const std::string& s, size_t& i) {
  // Plain char may be signed; without the cast, bytes from 0x80 up would turn negative and break
  // the comparisons and shifts.
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  // The lead byte's high bits give the number of continuation bytes. For C3 A9 that is 1: C3
  // leaves 3, and 3 shifted by six bits plus 0x29 is U+00E9.
  int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed and starts the next code point. The lead byte already
    // was, so decoding always advances.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

}  // namespace

std::u32string TextLayout::decodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) out.push_back(nextCodePoint(text, i));
  return out;
}

float TextLayout::measure(Font& font, const std::u32string& text, size_t begin, size_t end) {
  float w = 0;
  for (size_t i = begin; i < end; ++i) w += font.advance(text[i]);
  return w;
}

std::vector<TextLayout::Line> TextLayout::breakLines(Font& font, const std::u32string& text,
                                                     float maxWidth, bool wrap) {
  std::vector<Line> lines;
  size_t start = 0, lastSpace = kNone;
  float width = 0, widthAtSpace = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == U'\n') {
      lines.push_back({start, i, width});
      start = i + 1, width = 0, lastSpace = kNone;
      continue;
    }
    float w = font.advance(c);
    // Requiring i > start gives every wrapped line at least one code point, even when a glyph is
    // wider than the rectangle. A space never causes a break; it may hang over the edge.
    if (wrap && i > start && c != U' ' && width + w > maxWidth + kSlack) {
      if (lastSpace != kNone) {
        lines.push_back({start, lastSpace, widthAtSpace});
        start = lastSpace + 1;
        // The space at the break belongs to neither line. What followed it moves down and is
        // measured anew: with advances of 10 and a width of 45, "ab cd" breaks at d, leaving "ab"
        // at 20 and carrying "c" at 10.
        width = measure(font, text, start, i);
      } else {
        lines.push_back({start, i, width});
        start = i, width = 0;
      }
      lastSpace = kNone;
    }
    // The width is taken before the space is added, so that space does not shift centred or
    // right-aligned lines.
    if (c == U' ') lastSpace = i, widthAtSpace = width;
    width += w;
  }
  // Always adds a last line, so an empty text yields one empty line and a trailing newline yields
  // one more.
  lines.push_back({start, text.size(), width});
  return lines;
}

float TextLayout::blockHeight(const Font& font, size_t lines, float lineSpacing) {
  if (lines == 0) return 0;
  return static_cast<float>(lines - 1) * font.lineSkip() * lineSpacing + font.height();
}

size_t TextLayout::linesThatFit(const Font& font, size_t lines, float heightPx, float spacing) {
  // Also keeps the difference below from going negative before it is cast to an unsigned type.
  if (heightPx + kSlack < font.height()) return 0;
  float step = font.lineSkip() * spacing;
  if (step <= 0) return lines;
  // The inverse of blockHeight: with height 18 and step 20, 50 pixels hold 1 + floor(32.5 / 20) =
  // 2 lines.
  size_t n = 1 + static_cast<size_t>(std::floor((heightPx + kSlack - font.height()) / step));
  return std::min(lines, n);
}

bool TextLayout::fits(Font& font, const std::u32string& text, const UiRect& rect,
                      float unitsPerPixel, const TextStyle& style) {
  float maxW = rect.width / unitsPerPixel, maxH = rect.height / unitsPerPixel;
  auto lines = breakLines(font, text, maxW, style.wrap);
  for (const Line& l : lines)
    if (l.width > maxW + kSlack) return false;
  return blockHeight(font, lines.size(), style.lineSpacing) <= maxH + kSlack;
}

void TextLayout::build(Font& font, const std::u32string& text, const UiRect& rect,
                       float unitsPerPixel, const TextStyle& style, const Color& color,
                       UiMesh& out) {
  const float u = unitsPerPixel;
  auto lines = breakLines(font, text, rect.width / u, style.wrap);
  // Lines are dropped from the end before the block is measured, so alignment applies to the lines
  // that remain.
  if (style.truncate)
    lines.resize(linesThatFit(font, lines.size(), rect.height / u, style.lineSpacing));
  if (lines.empty()) return;
  // Relies on TextAnchor's order, three columns per row: MiddleRight is 5, hence row 1, column 2.
  int row = static_cast<int>(style.alignment) / 3, col = static_cast<int>(style.alignment) % 3;
  float block = blockHeight(font, lines.size(), style.lineSpacing) * u;
  float top = row == 0   ? rect.yMax()
              : row == 1 ? rect.center().y + block * 0.5f
                         : rect.yMin() + block;
  float step = font.lineSkip() * style.lineSpacing;
  for (size_t k = 0; k < lines.size(); ++k) {
    const Line& line = lines[k];
    float baseline = top - (font.ascent() + static_cast<float>(k) * step) * u;
    float x = col == 0   ? rect.xMin()
              : col == 1 ? rect.center().x - line.width * u * 0.5f
                         : rect.xMax() - line.width * u;
    float pen = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Font::Glyph& g = font.glyph(text[i]);
      // A glyph without a page draws nothing but still moves the pen.
      if (g.slot.page >= 0) {
        Vec2 lo{x + (pen + g.offset.x) * u, baseline + g.offset.y * u};
        Vec2 hi = lo + g.size * u;
        Vec2 t0 = GlyphAtlas::uvMin(g.slot), t1 = GlyphAtlas::uvMax(g.slot);
        const std::string& tex = UiMesh::glyphPageTexture(g.slot.page);
        out.addQuad(tex, {lo, t0, color}, {{hi.x, lo.y}, {t1.x, t0.y}, color}, {hi, t1, color},
                    {{lo.x, hi.y}, {t0.x, t1.y}, color});
      }
      pen += g.advance;
    }
  }
}

}  // namespace eng
