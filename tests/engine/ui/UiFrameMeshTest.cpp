// What a frame draws, headless: hierarchy order within a canvas, canvases by sort order,
// canvas group alpha, outlines behind their graphic, and nothing from inactive objects or
// disabled graphics.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"

using namespace eng;

namespace {

class UiFrameMeshTest : public uitest::UiFixture {
 protected:
  // A 100x100 image whose red channel names it.
  Image& square(const std::string& name, float id, GameObject* parent = nullptr) {
    GameObject& g = element(name, {0, 0}, {0, 0}, {0, 0}, {id * 10, 0}, {100, 100}, parent);
    Image& img = g.addComponent<Image>();
    img.color = {id / 10, 0, 0, 1};
    return img;
  }
  // The images drawn, by name (red channel), in drawing order.
  std::vector<int> drawn() {
    std::vector<int> out;
    const UiMesh& m = ui().buildFrameMesh();
    for (size_t i = 0; i < m.vertices().size(); i += 6)
      out.push_back(static_cast<int>(std::lround(m.vertices()[i].color.r * 10)));
    return out;
  }
};

}  // namespace

TEST_F(UiFrameMeshTest, ParentsDrawBeforeChildrenAndSiblingsInOrder) {
  square("A", 1);
  square("A1", 2, &object("Canvas/A"));
  square("B", 3);
  GameObject& top = world().createObject("Top");
  top.addComponent<Canvas>().sortOrder = 1;
  square("T", 4, &top);
  GameObject& low = world().createObject("Low");
  low.addComponent<Canvas>().sortOrder = -1;
  square("L", 5, &low);
  EXPECT_EQ(drawn(), (std::vector<int>{5, 1, 2, 3, 4}));
  object("Canvas/B").transform().setSiblingIndex(0);
  EXPECT_EQ(drawn(), (std::vector<int>{5, 3, 1, 2, 4}));
}

TEST_F(UiFrameMeshTest, InactiveObjectsAndDisabledGraphicsDrawNothing) {
  square("A", 1);
  square("A1", 2, &object("Canvas/A"));
  Image& b = square("B", 3);
  object("Canvas/A").setActive(false);
  b.setEnabled(false);
  EXPECT_TRUE(drawn().empty());
  object("Canvas/A").setActive(true);
  EXPECT_EQ(drawn(), (std::vector<int>{1, 2}));
  canvas().getComponent<Canvas>()->setEnabled(false);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(UiFrameMeshTest, CanvasGroupAlphaMultipliesIntoEverythingBelow) {
  Image& a = square("A", 1);
  a.color.a = 0.8f;
  square("A1", 2, &object("Canvas/A"));
  object("Canvas/A").addComponent<CanvasGroup>().alpha = 0.5f;
  const UiMesh& m = ui().buildFrameMesh();
  ASSERT_EQ(m.vertices().size(), 12u);
  EXPECT_FLOAT_EQ(m.vertices()[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(m.vertices()[6].color.a, 0.5f);
  object("Canvas/A").getComponent<CanvasGroup>()->alpha = 0;
  EXPECT_TRUE(ui().buildFrameMesh().empty());
}

TEST_F(UiFrameMeshTest, PlainShapesDrawInOneCallOnTheGlyphAtlas) {
  square("A", 1);
  square("B", 3);
  const UiMesh& m = ui().buildFrameMesh();
  ASSERT_EQ(m.runs().size(), 1u);  // one draw call
  EXPECT_EQ(m.runs()[0].texture, UiMesh::glyphPageTexture(0));
}

TEST_F(UiFrameMeshTest, AnOutlineDrawsFourShiftedCopiesInItsColourBehindTheGraphic) {
  Image& a = square("A", 1);
  a.color.a = 0.5f;
  Outline& o = object("Canvas/A").addComponent<Outline>();
  o.effectColor = {0, 0, 1, 0.8f};
  o.effectDistance = {3, -2};
  const UiMesh& m = ui().buildFrameMesh();
  ASSERT_EQ(m.vertices().size(), 30u);  // four copies, then the image itself
  const Vec2 own = m.vertices()[24].pos;
  EXPECT_FLOAT_EQ(m.vertices()[24].color.r, 0.1f);
  std::vector<Vec2> shifts;
  for (size_t q = 0; q < 24; q += 6) {
    EXPECT_EQ(m.vertices()[q].color.b, 1) << q;
    EXPECT_FLOAT_EQ(m.vertices()[q].color.a, 0.4f) << q;  // the image's own alpha counts
    shifts.push_back(m.vertices()[q].pos - own);
  }
  // 1920x1080 at the reference resolution: one canvas unit is one pixel.
  EXPECT_EQ(shifts, (std::vector<Vec2>{{3, -2}, {3, 2}, {-3, -2}, {-3, 2}}));
  o.useGraphicAlpha = false;
  EXPECT_FLOAT_EQ(ui().buildFrameMesh().vertices()[0].color.a, 0.8f);
  o.setEnabled(false);
  EXPECT_EQ(ui().buildFrameMesh().vertices().size(), 6u);
}
