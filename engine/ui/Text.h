#pragma once
// A string drawn in its element's rectangle: font size (canvas units), colour, alignment in
// nine positions, word wrap, line spacing, and optionally the largest size between a minimum
// and a maximum that fits (best fit). Glyphs are rendered at the size they appear on screen
// and kept in the shared atlas, so a timer text that changes every frame only looks glyphs up.
// The fields and numbers mirror the common engine's Text.
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Font;

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

template <>
struct FieldCodec<TextAnchor> {
  static void read(const nlohmann::json& j, TextAnchor& out, FieldContext&);
};
template <>
struct FieldCodec<HorizontalWrapMode> {
  static void read(const nlohmann::json& j, HorizontalWrapMode& out, FieldContext&);
};
template <>
struct FieldCodec<VerticalWrapMode> {
  static void read(const nlohmann::json& j, VerticalWrapMode& out, FieldContext&);
};
template <>
struct FieldCodec<FontStyle> {
  static void read(const nlohmann::json& j, FontStyle& out, FieldContext&);
};

class Text : public Graphic {
  WS_COMPONENT(Text)
 public:
  Text();

  std::string text;
  AssetPath font;  // a font file under content/; empty: DejaVu Sans in the chosen style
  FontStyle fontStyle = FontStyle::Normal;
  int fontSize = 14;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  void buildMesh(const UiRect& rect, float pixelScale, float alpha, UiMesh& out) override;

  // The font file this text uses.
  std::string fontFile() const;
  // The size the last build used (best fit chooses it), in canvas units.
  int shownFontSize() const { return shownSize_; }
  // Width and height of the text on one line per paragraph at fontSize, in canvas units.
  float preferredWidth();
  float preferredHeight();

 private:
  struct Key {
    std::string text, file;
    int fontSize, minSize, maxSize;
    bool bestFit;
    TextStyle style;
    UiRect rect;
    float pixelScale;
    Color color;
    bool operator==(const Key& o) const;
  };
  Key currentKey(const UiRect& rect, float pixelScale, const Color& color) const;
  TextStyle style() const;
  Font* fontAt(int size, float pixelScale) const;
  int chooseSize(const std::u32string& cps, const UiRect& rect, float pixelScale) const;
  float canvasPixelScale() const;

  bool cached_ = false;
  Key key_{};
  UiMesh mesh_;
  int shownSize_ = 0;
};

}  // namespace eng
