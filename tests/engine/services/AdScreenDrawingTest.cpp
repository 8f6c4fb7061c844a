// The advert panel drawn in an offscreen GL context over a scene canvas of a high sort order:
// its backdrop covers the scene's picture, which shows again once the advert is closed.
// Skipped only when no GL context can be made.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/device/Device.h"
#include "engine/services/AdServices.h"
#include "engine/services/AdTestSupport.h"
#include "harness/OffscreenWorldTest.h"

using eng::Color;

namespace {

// The image is stretched over the whole canvas by its anchors, so any sampled pixel is yellow over
// a black camera background. The sort order of 5000 makes the panel prove it draws above a high
// canvas.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -5], "components": [{"type": "Camera", "backgroundColor": [0, 0, 0]}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "sortOrder": 5000}], "children": [
    {"name": "Yellow", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [1, 1, 0, 1]}]}]}]})";

class AdScreenDrawingTest : public testing_support::OffscreenWorldTest {
 protected:
  void TearDown() override {
    OffscreenWorldTest::TearDown();
    eng::Device::reset();
  }
  // Yellow fails this on both red and green; blue has a little more room than the other two
  // channels.
  static bool dark(const Color& c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.2f; }
  testing_support::LogCapture log_;
};

}  // namespace

TEST_F(AdScreenDrawingTest, ThePanelCoversEverySceneCanvasWhileItShows) {
  eng::Device::forceReachability(eng::NetworkReachability::LocalNetwork);
  ASSERT_NE(world_->instantiateJson(nlohmann::json::parse(kScene), "test"), nullptr) << world_->lastLoadError();
  auto& ads = *world_->system<eng::AdServices>();
  adtest::makeInstant(ads);
  // Lets the close button work at once, so the test need not run through a waiting time.
  ads.simulation().settings().network(3).interstitial.closeAfter = 0;
  ads.placementBased().initialize("game");
  world_->frame(1.0 / 60);
  EXPECT_NEAR(draw().pixel(4, 4).g, 1, 0.04f) << "the scene's yellow";
  eng::GameObject& owner = world_->createObject("Owner");
  ads.placementBased().show(eng::ShowOptions{eng::OwnedCallback<eng::ShowResult>(owner, [](eng::ShowResult) {})});
  world_->frame(1.0 / 60);
  // makeInstant leaves the viewer to the player, so the panel stays up until pressClose() below.
  ASSERT_TRUE(ads.simulation().screen().showing()) << "a window's advert waits for its player";
  const eng::PixelImage& img = draw();
  // Two points far apart show that the backdrop reaches the edges and is not just a card in the
  // middle.
  EXPECT_TRUE(dark(img.pixel(4, 4))) << "the backdrop in the lower-left corner";
  EXPECT_TRUE(dark(img.pixel(155, 60))) << "and at the right edge";
  ads.simulation().screen().pressClose();
  // The close takes effect in the world's next frame; drawing before it could still show the
  // panel.
  world_->frame(1.0 / 60);
  EXPECT_NEAR(draw().pixel(4, 4).g, 1, 0.04f) << "the scene again";
}
