/*
 * Turns a string and its style fields into a glyph mesh and keeps that mesh between frames.
 * buildMesh gathers its inputs into a Key; when the key differs from the last one it decodes the
 * text, chooses a size, fetches a font at the matching pixel size and lays out again. Otherwise it
 * appends the stored mesh. The preferred-size methods stand apart: they measure at fontSize
 * without wrapping and leave the stored mesh alone.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/NamedEnum.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void FieldCodec<TextAnchor>::read(const nlohmann::json& j, TextAnchor& out, FieldContext&) {
  using A = TextAnchor;
  readNamedEnum(j, out,
                {{"UpperLeft", A::UpperLeft},
                 {"UpperCenter", A::UpperCenter},
                 {"UpperRight", A::UpperRight},
                 {"MiddleLeft", A::MiddleLeft},
                 {"MiddleCenter", A::MiddleCenter},
                 {"MiddleRight", A::MiddleRight},
                 {"LowerLeft", A::LowerLeft},
                 {"LowerCenter", A::LowerCenter},
                 {"LowerRight", A::LowerRight}});
}

void FieldCodec<HorizontalWrapMode>::read(const nlohmann::json& j, HorizontalWrapMode& out,
                                          FieldContext&) {
  readNamedEnum(j, out,
                {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
}

void FieldCodec<VerticalWrapMode>::read(const nlohmann::json& j, VerticalWrapMode& out,
                                        FieldContext&) {
  readNamedEnum(
      j, out, {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
}

void FieldCodec<FontStyle>::read(const nlohmann::json& j, FontStyle& out, FieldContext&) {
  readNamedEnum(j, out,
                {{"Normal", FontStyle::Normal},
                 {"Bold", FontStyle::Bold},
                 {"Italic", FontStyle::Italic},
                 {"BoldAndItalic", FontStyle::BoldAndItalic}});
}

// Decides whether the stored mesh is reused. A new field that affects the layout must be added to
// Key, currentKey and this comparison, or the old mesh stays on screen after a change.
bool Text::Key::operator==(const Key& o) const {
  return text == o.text && file == o.file && fontSize == o.fontSize && minSize == o.minSize &&
         maxSize == o.maxSize && bestFit == o.bestFit && style.alignment == o.style.alignment &&
         style.wrap == o.style.wrap && style.truncate == o.style.truncate &&
         style.lineSpacing == o.style.lineSpacing && rect == o.rect && pixelScale == o.pixelScale &&
         color == o.color;
}

Text::Text() { color = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}; }

std::string Text::fontFile() const {
  // A font set by the user wins outright; fontStyle only selects among the default files.
  if (!font.empty()) return world().contentDir() + "/" + font.path;
  std::string path = FontLibrary::defaultFontPath(fontStyle == FontStyle::Bold ||
                                                  fontStyle == FontStyle::BoldAndItalic);
  // The last four characters are taken to be the extension: DejaVuSans.ttf becomes
  // DejaVuSans-Oblique.ttf. A bold name already carries the hyphen, so DejaVuSans-Bold.ttf becomes
  // DejaVuSans-BoldOblique.ttf.
  if (fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic)
    path.insert(path.size() - 4, fontStyle == FontStyle::Italic ? "-Oblique" : "Oblique");
  return path;
}

TextStyle Text::style() const {
  return {alignment, horizontalOverflow == HorizontalWrapMode::Wrap,
          verticalOverflow == VerticalWrapMode::Truncate, lineSpacing};
}

Text::Key Text::currentKey(const UiRect& rect, float pixelScale, const Color& c) const {
  return {text,
          fontFile(),
          fontSize,
          resizeTextMinSize,
          resizeTextMaxSize,
          resizeTextForBestFit,
          style(),
          rect,
          pixelScale,
          c};
}

// Size 14 at scale 1.3 is 18.2 and gives an 18 pixel font. Callers divide the size by the font's
// real pixelSize, here 14 / 18, which cancels the rounding, and must handle a null result.
Font* Text::fontAt(int size, float pixelScale) const {
  int px = static_cast<int>(std::lround(static_cast<float>(size) * pixelScale));
  return FontLibrary::instance().get(fontFile(), px < 1 ? 1 : px);
}

int Text::chooseSize(const std::u32string& cps, const UiRect& rect, float pixelScale) const {
  if (!resizeTextForBestFit) return fontSize;
  // A minimum below 1 is raised to 1 and a maximum below the minimum is raised to it, so there is
  // at least one size to try.
  int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
  // The largest size that fits; the minimum when none does.
  int best = lo;
  // Binary search, which relies on smaller sizes fitting whenever a larger one does. From 10 to 40
  // it tries 25; if that fits, it goes on with 26 to 40 and tries 33, otherwise with 10 to 24.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    Font* f = fontAt(mid, pixelScale);
    if (!f) return best;
    float upp = static_cast<float>(mid) / static_cast<float>(f->pixelSize());
    if (TextLayout::fits(*f, cps, rect, upp, style()))
      best = mid, lo = mid + 1;
    else
      hi = mid - 1;
  }
  return best;
}

void Text::buildMesh(const UiRect& rect, float pixelScale, float alpha, UiMesh& out) {
  Color c = effectiveColor();
  // The alpha is baked into the vertex colours and so belongs to the key: a fading text is laid
  // out again at each new alpha.
  c.a *= alpha;
  Key key = currentKey(rect, pixelScale, c);
  // cached_ covers the first build, when key_ holds only default values.
  if (!cached_ || !(key == key_)) {
    mesh_.clear();
    std::u32string cps = TextLayout::decodeUtf8(text);
    shownSize_ = chooseSize(cps, rect, pixelScale);
    // An empty text or a null font leaves the mesh empty, and that result is cached as well.
    if (Font* f = cps.empty() ? nullptr : fontAt(shownSize_, pixelScale)) {
      float upp = static_cast<float>(shownSize_) / static_cast<float>(f->pixelSize());
      TextLayout::build(*f, cps, rect, upp, style(), c, mesh_);
    }
    key_ = std::move(key);
    cached_ = true;
  }
  out.append(mesh_);
}

// Stands in for the pixelScale that buildMesh is handed. Only the root canvas counts, not the
// element's own scale; without a canvas it is 1.
float Text::canvasPixelScale() const {
  Canvas* canvas = RectTransform::rootCanvasOf(gameObject());
  return canvas ? canvas->scaleFactor() : 1.0f;
}

float Text::preferredWidth() {
  float ps = canvasPixelScale();
  Font* f = fontAt(fontSize, ps);
  if (!f) return 0;
  std::u32string cps = TextLayout::decodeUtf8(text);
  // With wrapping off the width of 0 passed to breakLines is not used, and lines end only at
  // newlines. A widest line of 210 pixels in a 21 pixel font at fontSize 14 gives 140 units.
  float widest = 0;
  for (const auto& line : TextLayout::breakLines(*f, cps, 0, false))
    widest = std::max(widest, line.width);
  return widest * static_cast<float>(fontSize) / static_cast<float>(f->pixelSize());
}

float Text::preferredHeight() {
  float ps = canvasPixelScale();
  Font* f = fontAt(fontSize, ps);
  if (!f) return 0;
  // Even an empty text has one line here, so its height is that of one line, not 0.
  auto lines = TextLayout::breakLines(*f, TextLayout::decodeUtf8(text), 0, false);
  return TextLayout::blockHeight(*f, lines.size(), lineSpacing) * static_cast<float>(fontSize) /
         static_cast<float>(f->pixelSize());
}

WS_REGISTER(Text) {
  t.base<Graphic>()
      .field("text", &Text::text)
      .field("font", &Text::font)
      .field("fontStyle", &Text::fontStyle)
      .field("fontSize", &Text::fontSize)
      .field("lineSpacing", &Text::lineSpacing)
      .field("alignment", &Text::alignment)
      .field("horizontalOverflow", &Text::horizontalOverflow)
      .field("verticalOverflow", &Text::verticalOverflow)
      .field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .field("resizeTextMinSize", &Text::resizeTextMinSize)
      .field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

}  // namespace eng
