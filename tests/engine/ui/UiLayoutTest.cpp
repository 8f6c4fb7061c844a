// Rectangles from anchors, pivots, positions and sizes; the canvas scale on several screens;
// the element's transform (local position, rotation, scale) taking part.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

using namespace eng;
using uitest::screenBox;

namespace {

// Compares the four edges, so a wrong size shows up as a wrong xMax or yMax. The 1e-3 tolerance
// absorbs float rounding from the canvas scale and rotations.
void expectBox(const UiRect& got, float x0, float y0, float x1, float y1) {
  EXPECT_NEAR(got.xMin(), x0, 1e-3f);
  EXPECT_NEAR(got.yMin(), y0, 1e-3f);
  EXPECT_NEAR(got.xMax(), x1, 1e-3f);
  EXPECT_NEAR(got.yMax(), y1, 1e-3f);
}

// The values want holds are x, y, width and height with y growing upwards, not two corners; the
// test turns them into edges before comparing.
struct RectCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, pos, size;
  UiRect want;  // screen pixels at 1920x1080
};

// Size is the anchor span plus sizeDelta, and the pivot decides where that size sits. For "stretch
// with margins" the span is 1920x1080, so -40 and -20 give 1880x1060, and the centred pivot splits
// the loss into margins of 20 and 10. With pivot (0, 1) at the centre (960, 540), a 100x100 box
// hangs down and to the right, from y 440 to 540.
const RectCase kRects[] = {
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {910, 490, 100, 100}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 20, 200, 50}},
    {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {1810, 1030, 100, 40}},
    {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
    {"stretch with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
    {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}, {0, 980, 1920, 100}},
    {"pivot upper-left at the centre", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 100}, {960, 440, 100, 100}},
    {"stretched and shifted", {0, 0}, {1, 1}, {.5f, .5f}, {30, 0}, {0, 0}, {30, 0, 1920, 1080}},
    {"right half", {.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {960, 0, 960, 1080}},
};

// The fixture starts with a 1920x1080 screen, where one canvas unit is one pixel, so expected
// values can be read as either until a test calls setScreen.
class UiLayoutTest : public uitest::UiFixture {};

}  // namespace

// The box is read straight after the element is built, with no frame run in between, so the
// corners have to be right on demand. The frame after destroy comes before the next case builds
// its element.
TEST_F(UiLayoutTest, AnchorsAndPivotsGiveTheseScreenRectangles) {
  for (const RectCase& c : kRects) {
    SCOPED_TRACE(c.what);
    GameObject& g = element(c.what, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    UiRect box = screenBox(*g.getComponent<RectTransform>());
    expectBox(box, c.want.xMin(), c.want.yMin(), c.want.xMax(), c.want.yMax());
    world().destroy(g);
    frames(1);
  }
}

// The panel covers x 100 to 500 and y 100 to 300. The badge pins its upper-right corner to the
// panel's, giving 450 to 500 and 250 to 300. The fill spans half the width, 200x200, and loses 10
// each way: 190x190 around (200, 200), so 105 to 295 on both axes.
TEST_F(UiLayoutTest, AChildLaysOutInItsParentsRectangle) {
  GameObject& panel = element("Panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
  GameObject& badge = element("Badge", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, &panel);
  GameObject& fill = element("Fill", {0, 0}, {.5f, 1}, {.5f, .5f}, {0, 0}, {-10, -10}, &panel);
  expectBox(screenBox(*badge.getComponent<RectTransform>()), 450, 250, 500, 300);
  expectBox(screenBox(*fill.getComponent<RectTransform>()), 105, 105, 295, 295);
  // The local rectangle is relative to the pivot, as common engines report it.
  UiRect r = badge.getComponent<RectTransform>()->rect();
  // The badge's pivot is its upper-right corner, so its 50x50 rectangle lies wholly at negative
  // coordinates.
  expectBox(r, -50, -50, 0, 0);
}

// The scale is the screen height over 1080 and canvasWidth is the screen width divided by that
// scale: 720 / 1080 = 2/3, and 1280 / (2/3) = 1920 units.
struct ScreenCase {
  int w, h;
  float scale, canvasWidth;
};

// The same three elements stay alive across the screens, so this also checks that existing
// elements follow a change of size, not just new ones.
TEST_F(UiLayoutTest, TheCanvasMatchesTheHeightOnEveryScreen) {
  const ScreenCase kScreens[] = {{1280, 720, 2.0f / 3, 1920}, {1920, 1080, 1, 1920}, {2340, 1080, 1, 2340}};
  GameObject& right = element("Right", {1, .5f}, {1, .5f}, {1, .5f}, {-20, 0}, {200, 100});
  GameObject& left = element("Left", {0, .5f}, {0, .5f}, {0, .5f}, {20, 0}, {200, 100});
  GameObject& mid = element("Mid", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100});
  auto* root = canvas().getComponent<Canvas>();
  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    setScreen(s.w, s.h);
    frames(1);
    EXPECT_NEAR(root->scaleFactor(), s.scale, 1e-5f);
    EXPECT_NEAR(root->rect().width, s.canvasWidth, 1e-2f);
    EXPECT_NEAR(root->rect().height, 1080, 1e-2f);
    float W = static_cast<float>(s.w);
    UiRect r = screenBox(*right.getComponent<RectTransform>());
    // The right edge sits 20 units in from the screen edge and the left edge 220 units in. At
    // 1280x720 that is 1280 - 146.67 = 1133.33 to 1266.67 pixels.
    expectBox(r, W - 220 * s.scale, s.h / 2.0f - 50 * s.scale, W - 20 * s.scale, s.h / 2.0f + 50 * s.scale);
    EXPECT_GE(r.xMin(), 0);
    EXPECT_LE(r.xMax(), W);
    EXPECT_NEAR(screenBox(*left.getComponent<RectTransform>()).xMin(), 20 * s.scale, 1e-3f);
    EXPECT_NEAR(screenBox(*mid.getComponent<RectTransform>()).center().x, W / 2, 1e-3f);
  }
}

TEST_F(UiLayoutTest, LocalPositionSlidesAPageAndAnchoredPositionFollows) {
  GameObject& page = element("Page", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  auto& rt = *page.getComponent<RectTransform>();
  // Lays the page out once, so the local position set next counts as a move of an element already
  // placed. The case without this frame has its own test below.
  frames(1);
  // A tween moves the page by its local x, as the menus do.
  page.transform().setLocalPosition({-1920, 0, 0});
  frames(1);
  EXPECT_FLOAT_EQ(rt.anchoredPosition.x, -1920);
  expectBox(screenBox(rt), -1920, 0, 0, 1080);
  // And code that sets the anchored position moves the transform.
  rt.anchoredPosition = {0, 300};
  // The write goes the other way this time, and the frame carries it from anchoredPosition to the
  // transform. Both directions must work, with the latest change winning.
  frames(1);
  EXPECT_FLOAT_EQ(page.transform().localPosition().x, 0);
  EXPECT_FLOAT_EQ(page.transform().localPosition().y, 300);
  expectBox(screenBox(rt), 0, 300, 1920, 1380);
}

// The two positions differ by the offset from the parent's pivot to the anchor: 960 - 10 = 950 and
// 540 - 10 = 530. On the 2340 wide screen the anchor moves to x 1170, so the local x becomes 1160
// while anchoredPosition stays at -10.
TEST_F(UiLayoutTest, LocalPositionIsThePivotRelativeToTheParentsPivot) {
  GameObject& corner = element("Corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40});
  frames(1);
  // The canvas pivot is its centre: the upper-right anchor lies at (960, 540).
  EXPECT_FLOAT_EQ(corner.transform().localPosition().x, 950);
  EXPECT_FLOAT_EQ(corner.transform().localPosition().y, 530);
  // A screen change keeps the anchored position; the local position follows the anchor.
  setScreen(2340, 1080);
  frames(1);
  auto& rt = *corner.getComponent<RectTransform>();
  EXPECT_FLOAT_EQ(rt.anchoredPosition.x, -10);
  EXPECT_FLOAT_EQ(corner.transform().localPosition().x, 1160);
  // World positions read in drawable pixels (the root canvas's transform is driven).
  EXPECT_NEAR(corner.transform().position().x, 2330, 1e-3f);
  EXPECT_NEAR(corner.transform().position().y, 1070, 1e-3f);
}

TEST_F(UiLayoutTest, APositionSetBeforeTheFirstLayoutIsKept) {
  // A panel placed below the screen while inactive, then shown and slid up by a tween.
  GameObject& panel = element("Panel", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  // No frame runs before the move, so the first layout meets a local y of -1080 beside an
  // anchoredPosition still at 0. It must adopt the local value rather than reset the panel to 0.
  panel.setActive(false);
  panel.transform().setLocalPosition({0, -1080, 0});
  panel.setActive(true);
  frames(1);
  EXPECT_FLOAT_EQ(panel.transform().localPosition().y, -1080);
  EXPECT_FLOAT_EQ(panel.getComponent<RectTransform>()->anchoredPosition.y, -1080);
}

TEST_F(UiLayoutTest, RotationAndScaleOfTheTransformApply) {
  GameObject& bar = element("Bar", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100});
  auto& rt = *bar.getComponent<RectTransform>();
  bar.transform().setLocalEulerAngles({0, 0, 90});
  // A quarter turn about the centre swaps the sides: 200x100 becomes 100 wide and 200 high around
  // (960, 540).
  expectBox(screenBox(rt), 910, 440, 1010, 640);
  // Positive z turns counter-clockwise on screen: the local +x end points up.
  Vec2 end = UiLayout::apply(rt.localToScreen(), {100, 0});
  EXPECT_NEAR(end.x, 960, 1e-3f);
  EXPECT_NEAR(end.y, 640, 1e-3f);
  // The rotation is cleared first so that the scale is checked alone: 200x100 becomes 400x50 about
  // the same centre.
  bar.transform().setLocalEulerAngles({0, 0, 0});
  bar.transform().setLocalScale({2, 0.5f, 1});
  expectBox(screenBox(rt), 760, 515, 1160, 565);
}

// pos is in canvas units, screenPoint in pixels, and wantLocal in the element's own units measured
// from its pivot.
struct LocalPointCase {
  const char* what;
  int screenW, screenH;
  Vec2 pivot, pos;
  float rotationZ, scale;
  Vec2 screenPoint, wantLocal;
};

// The conversion has to undo canvas scale, position, rotation and element scale. At 720p the pivot
// (960, 540) lies at pixel (640, 360), so a point 20 pixels to its right is 20 / (2/3) = 30 units
// away. For the turned element, 50 pixels above the pivot is 50 along its local x.
TEST_F(UiLayoutTest, ScreenPointsConvertToLocalPoints) {
  const LocalPointCase kCases[] = {
      {"pivot lower-left", 1920, 1080, {0, 0}, {100, 100}, 0, 1, {150, 120}, {50, 20}},
      {"pivot centre", 1920, 1080, {.5f, .5f}, {960, 540}, 0, 1, {900, 600}, {-60, 60}},
      {"turned a quarter", 1920, 1080, {.5f, .5f}, {960, 540}, 90, 1, {960, 590}, {50, 0}},
      {"scaled element", 1920, 1080, {.5f, .5f}, {960, 540}, 0, 2, {1060, 540}, {50, 0}},
      {"scaled canvas at 720p", 1280, 720, {.5f, .5f}, {960, 540}, 0, 1, {660, 360}, {30, 0}},
  };
  for (const LocalPointCase& c : kCases) {
    SCOPED_TRACE(c.what);
    setScreen(c.screenW, c.screenH);
    GameObject& g = element(c.what, {0, 0}, {0, 0}, c.pivot, c.pos, {200, 100});
    g.transform().setLocalEulerAngles({0, 0, c.rotationZ});
    g.transform().setLocalScale({c.scale, c.scale, 1});
    auto& rt = *g.getComponent<RectTransform>();
    Vec2 local;
    // Asserted rather than expected, because the checks on local mean nothing when the conversion
    // fails.
    ASSERT_TRUE(RectTransformUtility::screenPointToLocalPointInRectangle(rt, c.screenPoint, nullptr, local));
    EXPECT_NEAR(local.x, c.wantLocal.x, 1e-3f);
    EXPECT_NEAR(local.y, c.wantLocal.y, 1e-3f);
    world().destroy(g);
    frames(1);
  }
}

// With an x scale of 0, all local x values land on the same screen column, so no inverse exists.
// The call must report that even for the point at the pivot itself.
TEST_F(UiLayoutTest, AZeroScaleElementHasNoLocalPoint) {
  GameObject& g = element("Flat", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100});
  g.transform().setLocalScale({0, 1, 1});
  EXPECT_FALSE(RectTransformUtility::screenPointToLocalPoint(*g.getComponent<RectTransform>(), {960, 540}));
}
