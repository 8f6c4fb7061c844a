#pragma once
// Placing a string's glyphs in a rectangle: line breaking at spaces (a word longer than the
// line is split), alignment in nine positions, line spacing, and dropping the lines that do
// not fit when truncating. Works in the font's pixels and converts to the element's units.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRect.h"

namespace eng {

// Numbered as in the common engine's serialised data.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextStyle {
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;      // break lines at the rectangle's width
  bool truncate = true;  // drop lines below the rectangle
  float lineSpacing = 1;
};

class TextLayout {
 public:
  struct Line {
    size_t begin = 0, end = 0;  // code point range, end excluded
    float width = 0;            // pixels
  };

  static std::u32string decodeUtf8(const std::string& text);
  static std::vector<Line> breakLines(Font& font, const std::u32string& text, float maxWidth,
                                      bool wrap);
  // Pixels from the first line's top to the last line's bottom.
  static float blockHeight(const Font& font, size_t lines, float lineSpacing);
  // Whether the text fits the rectangle (width and height) at this font.
  static bool fits(Font& font, const std::u32string& text, const UiRect& rect, float unitsPerPixel,
                   const TextStyle& style);
  // Glyph quads in the element's units.
  static void build(Font& font, const std::u32string& text, const UiRect& rect, float unitsPerPixel,
                    const TextStyle& style, const Color& color, UiMesh& out);

 private:
  static float measure(Font& font, const std::u32string& text, size_t begin, size_t end);
  static size_t linesThatFit(const Font& font, size_t lines, float heightPx, float spacing);
};

}  // namespace eng
