// Texts: glyphs rendered once and reused, glyphs placed as SDL_ttf places them, wrapping,
// alignment, truncation and best fit. Skipped when the DejaVu fonts are not installed.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using namespace eng;

namespace {

// Lays out real fonts and checks the resulting triangles and the number of glyphs rendered. Some
// tests build the whole canvas through ui().buildFrameMesh(), others call meshOf() for one text
// alone, and one feeds TextLayout directly to compare its quads with SDL_ttf's own drawing.
// Geometry has y pointing up, so the first line has the highest y. The font library is a single
// instance shared by the tests, so its glyph counter is compared before and after, not with fixed
// numbers.
UiRect inkBox(const UiMesh& m) {
  Vec2 lo{1e9f}, hi{-1e9f};
  for (const UiVertex& v : m.vertices()) lo = glm::min(lo, v.pos), hi = glm::max(hi, v.pos);
  return UiRect::minMax(lo, hi);
}

// A glyph is two triangles, six vertices without sharing, so 18 vertices make 3 glyphs.
size_t quads(const UiMesh& m) { return m.vertices().size() / 6; }

class TextTest : public uitest::UiFixture {
 protected:
  // The base set-up comes first because it prepares the world and canvas the tests use. A skip
  // raised here also keeps the test body from running.
  void SetUp() override {
    UiFixture::SetUp();
    if (!FontLibrary::instance().available(FontLibrary::defaultFontPath(false)))
      GTEST_SKIP() << "fonts-dejavu-core is not installed";
  }
  // The rectangle sits at the canvas's lower-left corner. The reference belongs to the component,
  // so a test can go on changing settings and build the mesh again.
  Text& text(const std::string& name, const std::string& s, int size, Vec2 rectSize) {
    GameObject& g = element(name, {0, 0}, {0, 0}, {0, 0}, {0, 0}, rectSize);
    Text& t = g.addComponent<Text>();
    t.text = s;
    t.fontSize = size;
    return t;
  }
  // The text's own geometry in its rectangle (0, 0, w, h) at one pixel per unit.
  UiMesh meshOf(Text& t, Vec2 rectSize) {
    UiMesh m;
    t.buildMesh({0, 0, rectSize.x, rectSize.y}, 1, 1, m);
    return m;
  }
};

}  // namespace

TEST_F(TextTest, TheSameStringLaidOutAgainRendersNoNewGlyphs) {
  FontLibrary& lib = FontLibrary::instance();
  text("Timer", "Time 12:34.56", 53, {600, 100});
  size_t start = lib.glyphsRasterised();
  ui().buildFrameMesh();
  size_t first = lib.glyphsRasterised();
  EXPECT_GT(first, start);
  // Another text with the same string and size: every glyph is already in the atlas.
  text("Copy", "Time 12:34.56", 53, {600, 100});
  ui().buildFrameMesh();
  EXPECT_EQ(lib.glyphsRasterised(), first);
}

TEST_F(TextTest, ATimerTextChangingEveryFrameStopsRenderingOnceEachDigitWasSeen) {
  FontLibrary& lib = FontLibrary::instance();
  Text& timer = text("Timer", "", 47, {400, 100});
  // These ten strings, "0:00." to "9:09.", contain all the digits, the colon and the dot, which is
  // every character the loop below can produce; i = 299, for instance, gives "4:59.5".
  for (int i = 0; i < 10; ++i) {
    timer.text = std::to_string(i) + ":0" + std::to_string(i) + ".";
    ui().buildFrameMesh();
  }
  size_t seen = lib.glyphsRasterised();
  for (int i = 0; i < 300; ++i) {
    timer.text = std::to_string(i / 60) + ":" + std::to_string(i % 60) + "." + std::to_string(i % 7);
    // Without this check a text that stopped drawing would also leave the counter unchanged and
    // pass.
    ASSERT_FALSE(ui().buildFrameMesh().empty());
  }
  EXPECT_EQ(lib.glyphsRasterised(), seen);
}

TEST_F(TextTest, GlyphsLandWhereSdlTtfDrawsTheWholeString) {
  // Chosen for its hard spots: AV and Vo are pairs that kerning moves closer, and g, j and the
  // comma reach below the baseline.
  const char* s = "Hang AVo, jog!";
  FontLibrary& lib = FontLibrary::instance();
  Font* font = lib.get(FontLibrary::defaultFontPath(false), 32);
  ASSERT_NE(font, nullptr);
  // A second, separate handle on the same file and size. This one and the surface are released by
  // hand further down; the library's font is not.
  TTF_Font* ttf = TTF_OpenFont(FontLibrary::defaultFontPath(false).c_str(), 32);
  ASSERT_NE(ttf, nullptr);
  SDL_Surface* want = TTF_RenderUTF8_Blended(ttf, s, SDL_Color{255, 255, 255, 255});
  ASSERT_NE(want, nullptr);
  // Compose our quads into a bitmap of the same size (rows top first, like the surface).
  const int W = want->w, H = want->h;
  UiMesh m;
  TextLayout::build(*font, TextLayout::decodeUtf8(s), {0, 0, static_cast<float>(W), static_cast<float>(H)},
                    1, {TextAnchor::UpperLeft, false, false, 1}, Color{}, m);
  std::vector<int> got(static_cast<size_t>(W) * H, 0);
  const auto& v = m.vertices();
  for (const UiMesh::Run& run : m.runs()) {
    const GlyphAtlas::Page& page = lib.atlas().page(UiMesh::glyphPageOf(run.texture));
    // Vertices q and q + 2 are opposite corners, lower left and upper right, and give the quad's
    // whole pixel box.
    for (size_t q = run.first; q + 5 < run.first + run.count; q += 6) {
      int x0 = static_cast<int>(std::lround(v[q].pos.x)), y0 = static_cast<int>(std::lround(v[q].pos.y));
      int x1 = static_cast<int>(std::lround(v[q + 2].pos.x)), y1 = static_cast<int>(std::lround(v[q + 2].pos.y));
      int u0 = static_cast<int>(std::lround(v[q].uv.x * GlyphAtlas::kPageSize));
      int t0 = static_cast<int>(std::lround(v[q].uv.y * GlyphAtlas::kPageSize));
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          if (x < 0 || x >= W || y < 0 || y >= H) continue;
          // Texture rows rise together with y from the quad's lower edge. A texel takes four
          // bytes, and the fourth, its alpha, holds the coverage.
          size_t texel = (static_cast<size_t>(t0 + y - y0) * GlyphAtlas::kPageSize + (u0 + x - x0)) * 4 + 3;
          // Turns the row over, since the surface starts at the top: with H = 40, y = 0 goes to
          // row 39. Values are added because the boxes of neighbouring glyphs may overlap; the
          // comparison caps the sum at 255.
          got[static_cast<size_t>(H - 1 - y) * W + x] += page.rgba[texel];
        }
    }
  }
  long diff = 0, ink = 0;
  SDL_LockSurface(want);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // The pitch is in bytes and may exceed the width of the pixels, so the row is found in bytes
      // before the cast.
      Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(want->pixels) + y * want->pitch)[x];
      int a = static_cast<int>((p & want->format->Amask) >> want->format->Ashift);
      diff += std::abs(std::min(255, got[static_cast<size_t>(y) * W + x]) - a);
      ink += a;
    }
  SDL_UnlockSurface(want);
  SDL_FreeSurface(want);
  TTF_CloseFont(ttf);
  EXPECT_GT(ink, 0);
  // The error is relative to the ink: with a total alpha of 100000, the summed difference must
  // stay under 2000.
  EXPECT_LT(static_cast<double>(diff) / static_cast<double>(ink), 0.02) << "diff " << diff << " of ink " << ink;
}

TEST_F(TextTest, LongTextWrapsAtSpacesInsideItsRectangle) {
  Vec2 box{300, 400};
  Text& t = text("Story", "Jump from the cliff and fly through every ring before the timer ends", 30, box);
  UiMesh m = meshOf(t, box);
  for (const UiVertex& v : m.vertices()) {
    EXPECT_GE(v.pos.x, -2);
    EXPECT_LE(v.pos.x, box.x + 2);
  }
  UiRect ink = inkBox(m);
  EXPECT_GT(ink.height, 3 * 30);  // at least four lines, reading down from the top
  EXPECT_GT(ink.yMax(), box.y - 10);
  t.horizontalOverflow = HorizontalWrapMode::Overflow;
  // Unwrapped, the same string is one line and runs past 600, twice the width of the box.
  EXPECT_GT(inkBox(meshOf(t, box)).xMax(), box.x * 2);
}

TEST_F(TextTest, AlignmentPlacesTheTextInNinePositions) {
  Vec2 box{600, 300};
  Text& t = text("Label", "Wing", 40, box);
  for (int a = 0; a < 9; ++a) {
    SCOPED_TRACE(a);
    t.alignment = static_cast<TextAnchor>(a);
    UiRect ink = inkBox(meshOf(t, box));
    // Relies on the anchors being numbered row by row from the upper left: 5 is row 1, column 2,
    // the middle right.
    int row = a / 3, col = a % 3;
    if (col == 0) {
      EXPECT_LT(ink.xMin(), 10);
    }
    if (col == 1) {
      EXPECT_NEAR(ink.center().x, 300, 4);
    }
    if (col == 2) {
      EXPECT_GT(ink.xMax(), 590);
    }
    EXPECT_LE(ink.xMax(), 600);
    EXPECT_GE(ink.xMin(), 0);
    if (row == 0) {
      EXPECT_GT(ink.yMax(), 280);
    }
    if (row == 1) {
      EXPECT_NEAR(ink.center().y, 150, 10);
    }
    if (row == 2) {
      EXPECT_LT(ink.yMin(), 20);
    }
    EXPECT_LE(ink.yMax(), 300);
    EXPECT_GE(ink.yMin(), 0);
  }
}

TEST_F(TextTest, LinesBelowTheRectangleAreDroppedWhenTruncating) {
  Font* f = FontLibrary::instance().get(FontLibrary::defaultFontPath(false), 20);
  ASSERT_NE(f, nullptr);
  // The second line starts one line skip below the first and needs a full height itself; a third
  // would need another skip.
  Vec2 box{400, static_cast<float>(f->lineSkip() + f->height())};  // room for two lines
  Text& t = text("List", "one\ntwo\nthree", 20, box);
  // "one" and "two" make 6 quads, the line breaks none. With overflow allowed, "three" adds 5 for
  // 11.
  EXPECT_EQ(quads(meshOf(t, box)), 6u);
  t.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(quads(meshOf(t, box)), 11u);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  Vec2 box{200, 50};
  Text& t = text("Caption", "A rather long caption", 14, box);
  t.resizeTextForBestFit = true;
  t.resizeTextMinSize = 8;
  t.resizeTextMaxSize = 60;
  UiRect ink = inkBox(meshOf(t, box));
  // Strictly between the limits, so the size was found by fitting and not just taken from either
  // end.
  EXPECT_LT(t.shownFontSize(), 60);
  EXPECT_GT(t.shownFontSize(), 8);
  EXPECT_LE(ink.xMax(), box.x + 1);
  EXPECT_GE(ink.yMin(), -1);
  // One size up would not fit.
  Font* bigger = FontLibrary::instance().get(t.fontFile(), t.shownFontSize() + 1);
  ASSERT_NE(bigger, nullptr);
  EXPECT_FALSE(TextLayout::fits(*bigger, TextLayout::decodeUtf8(t.text), {0, 0, box.x, box.y}, 1,
                                {TextAnchor::UpperLeft, true, true, 1}));
  t.text = "Hi";
  t.resizeTextMaxSize = 30;
  // Called for its side effect: building the mesh is what updates shownFontSize(). Two letters
  // would fit at more than 30, so the maximum decides.
  meshOf(t, box);
  EXPECT_EQ(t.shownFontSize(), 30);
}
