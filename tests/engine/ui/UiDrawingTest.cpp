// The canvas drawn over the 3D view in an offscreen GL context (SDL_VIDEODRIVER=offscreen):
// plain images, alpha blending in hierarchy order, a partial fill and a text. Skipped only
// when no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FontLibrary.h"
#include "harness/OffscreenWorldTest.h"
#include "harness/WorldFixture.h"

using eng::Color;

namespace {


// At 160x120 the canvas is 1440 x 1080 units. Red fills the lower-left quarter with a half-
// white square over its own lower-left quarter; green fills the upper-right quarter, cut to
// its left half; a white "I" stands in the upper-left quarter.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -5],
   "components": [{"type": "Camera", "backgroundColor": [0, 0, 0]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Red", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [1, 0, 0, 1]}],
     "children": [{"name": "Veil", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [1, 1, 1, 0.5]}]}]},
    {"name": "Green", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#00ff00", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5}]},
    {"name": "Label", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
      {"type": "Text", "text": "I", "fontSize": 400, "fontStyle": "Bold", "color": [1, 1, 1, 1],
       "alignment": "MiddleCenter"}]}
  ]}
]})";

class UiDrawingTest : public testing_support::OffscreenWorldTest {
 protected:
  static void expectColor(const Color& got, const Color& want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 0.04f) << where;
    EXPECT_NEAR(got.g, want.g, 0.04f) << where;
    EXPECT_NEAR(got.b, want.b, 0.04f) << where;
  }

  testing_support::LogCapture log_;
};

}  // namespace

TEST_F(UiDrawingTest, ImagesFillsAndTextAppearOverTheView) {
  ASSERT_NE(world_->instantiateJson(nlohmann::json::parse(kScene), "test"), nullptr) << world_->lastLoadError();
  const eng::PixelImage& img = draw();
  ASSERT_EQ(img.width(), kW);
  expectColor(img.pixel(60, 45), Color(1, 0, 0), "red quarter");
  expectColor(img.pixel(20, 15), Color(1, 0.5f, 0.5f), "half-white veil drawn over the red");
  expectColor(img.pixel(100, 90), Color(0, 1, 0), "green, left half of its quarter");
  expectColor(img.pixel(140, 90), Color(0, 0, 0), "green cut off by its fill");
  expectColor(img.pixel(100, 30), Color(0, 0, 0), "nothing in the lower-right quarter");
  if (eng::FontLibrary::instance().available(eng::FontLibrary::defaultFontPath(true))) {
    expectColor(img.pixel(40, 90), Color(1, 1, 1), "the letter's stem at its centre");
    expectColor(img.pixel(8, 90), Color(0, 0, 0), "beside the letter");
  }
  EXPECT_TRUE(log_.errors().empty()) << log_.errors().front();
}
