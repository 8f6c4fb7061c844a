// Filled images draw only part of themselves: the triangles for each fill method, origin and
// amount, and the same geometry reaching the frame in screen pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

using namespace eng;

namespace {

const UiRect kRect{0, 0, 200, 100};

struct FillCase {
  const char* what;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  float areaShare;  // of the whole rectangle
  UiRect box;       // bounding box of what is drawn (unused when nothing is)
};

const FillCase kFills[] = {
    {"horizontal 0", FillMethod::Horizontal, 0, true, 0, 0, {}},
    {"horizontal half from the left", FillMethod::Horizontal, 0, true, .5f, .5f, {0, 0, 100, 100}},
    {"horizontal half from the right", FillMethod::Horizontal, 1, true, .5f, .5f, {100, 0, 100, 100}},
    {"horizontal full", FillMethod::Horizontal, 0, true, 1, 1, {0, 0, 200, 100}},
    {"vertical 0", FillMethod::Vertical, 0, true, 0, 0, {}},
    {"vertical half from the bottom", FillMethod::Vertical, 0, true, .5f, .5f, {0, 0, 200, 50}},
    {"vertical half from the top", FillMethod::Vertical, 1, true, .5f, .5f, {0, 50, 200, 50}},
    {"vertical full", FillMethod::Vertical, 0, true, 1, 1, {0, 0, 200, 100}},
    {"radial 0", FillMethod::Radial360, 0, true, 0, 0, {}},
    {"radial half, bottom, clockwise: the left half", FillMethod::Radial360, 0, true, .5f, .5f, {0, 0, 100, 100}},
    {"radial half, bottom, anticlockwise: the right half", FillMethod::Radial360, 0, false, .5f, .5f, {100, 0, 100, 100}},
    {"radial half, top, clockwise: the right half", FillMethod::Radial360, 2, true, .5f, .5f, {100, 0, 100, 100}},
    {"radial half, left, clockwise: the top half", FillMethod::Radial360, 3, true, .5f, .5f, {0, 50, 200, 50}},
    {"radial quarter, bottom, clockwise: lower-left quarter", FillMethod::Radial360, 0, true, .25f, .25f, {0, 0, 100, 50}},
    {"radial eighth, top, clockwise: up to the corner", FillMethod::Radial360, 2, true, .125f, .125f, {100, 50, 100, 50}},
    {"radial full", FillMethod::Radial360, 1, true, 1, 1, {0, 0, 200, 100}},
    {"radial over 1 is full", FillMethod::Radial360, 0, true, 1.5f, 1, {0, 0, 200, 100}},
};

UiRect boundsOf(const UiMesh& m) {
  Vec2 lo{1e9f}, hi{-1e9f};
  for (const UiVertex& v : m.vertices()) lo = glm::min(lo, v.pos), hi = glm::max(hi, v.pos);
  return UiRect::minMax(lo, hi);
}

}  // namespace

TEST(ImageFillTest, EachFillMethodDrawsItsShareOfTheRectangle) {
  for (const FillCase& c : kFills) {
    SCOPED_TRACE(c.what);
    UiMesh m;
    Image::buildFill(kRect, c.method, c.origin, c.amount, c.clockwise, Color{}, "", m);
    EXPECT_NEAR(m.area(), c.areaShare * 200 * 100, 1e-2f);
    if (c.areaShare == 0) {
      EXPECT_TRUE(m.empty());
      continue;
    }
    UiRect b = boundsOf(m);
    EXPECT_NEAR(b.xMin(), c.box.xMin(), 1e-3f);
    EXPECT_NEAR(b.yMin(), c.box.yMin(), 1e-3f);
    EXPECT_NEAR(b.xMax(), c.box.xMax(), 1e-3f);
    EXPECT_NEAR(b.yMax(), c.box.yMax(), 1e-3f);
    // The picture is not squeezed: each vertex samples the texture where it lies.
    for (const UiVertex& v : m.vertices()) {
      EXPECT_NEAR(v.uv.x, v.pos.x / 200, 1e-4f);
      EXPECT_NEAR(v.uv.y, v.pos.y / 100, 1e-4f);
    }
  }
}

TEST(ImageFillTest, ARadialFillGrowsWithTheAmountAndPassesEachCornerOnTime) {
  // The sweep turns evenly in the rectangle's normalised square: an eighth of a turn reaches
  // a corner, so every eighth covers an eighth of the area, and the area only ever grows.
  float last = -1;
  for (int i = 0; i <= 40; ++i) {
    UiMesh m;
    Image::buildFill({0, 0, 200, 100}, FillMethod::Radial360, 0, i / 40.0f, true, Color{}, "", m);
    EXPECT_GT(m.area(), last - 1e-3f);
    if (i % 5 == 0) {
      EXPECT_NEAR(m.area(), 20000 * (i / 40.0f), 1e-1f) << i;
    }
    last = m.area();
  }
}

class ImageFillFrameTest : public uitest::UiFixture {};

TEST_F(ImageFillFrameTest, AFilledImageReachesTheFrameInScreenPixels) {
  setScreen(1280, 720);
  GameObject& bar = element("Bar", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 300});
  Image& img = bar.addComponent<Image>();
  img.color = {1, 0, 0, 0.5f};
  img.imageType = ImageType::Filled;
  img.fillMethod = FillMethod::Horizontal;
  img.fillAmount = 0.25f;
  const UiMesh& m = ui().buildFrameMesh();
  // 600x300 canvas units are 400x200 pixels at 720p; a quarter of that is drawn.
  EXPECT_NEAR(m.area(), 100 * 200, 1e-2f);
  EXPECT_NEAR(boundsOf(m).xMax(), 100, 1e-3f);
  ASSERT_FALSE(m.vertices().empty());
  EXPECT_EQ(m.vertices()[0].color, (Color{1, 0, 0, 0.5f}));
  img.imageType = ImageType::Simple;
  EXPECT_NEAR(ui().buildFrameMesh().area(), 400 * 200, 1e-2f);
}

TEST_F(ImageFillFrameTest, FillSettingsReadByNameOrByNumber) {
  GameObject* g = world().instantiateJson(nlohmann::json::parse(R"({"objects":[{"name":"Dial","components":[
      {"type":"Image","imageType":"Filled","fillMethod":4,"fillOrigin":2,"fillAmount":0.3}]}]})"),
                                          "inline", &canvas());
  ASSERT_NE(g, nullptr) << world().lastLoadError();
  Image& img = *g->getComponent<Image>();
  EXPECT_EQ(img.imageType, ImageType::Filled);
  EXPECT_EQ(img.fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(img.fillAmount, 0.3f);
  EXPECT_EQ(world().instantiateJson(nlohmann::json::parse(R"({"objects":[{"name":"Dial2","components":[
      {"type":"Image","fillMethod":"Radial90"}]}]})"), "inline", &canvas()), nullptr);
  const std::string& err = world().lastLoadError();
  EXPECT_NE(err.find("Image.fillMethod"), std::string::npos) << err;
  EXPECT_NE(err.find("Radial360 (4)"), std::string::npos) << err;
}
