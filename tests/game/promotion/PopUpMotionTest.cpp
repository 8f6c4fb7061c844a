// The pop-ups' shared motion: the panel drops in and a button grows in on the real clock, so
// both happen while the game is paused; a button cannot be tapped before it has grown; a page
// that shows holds the pages' keys until it hides.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/promotion/PopUpMotion.h"
#include "harness/WorldFixture.h"

using game::PopUpMotion;
using testing_support::WorldFixture;

namespace {

class PopUpMotionTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    spawn(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Page", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Image", "color": "#00000080"}],
       "children": [{"name": "PopUp", "components": [
         {"type": "RectTransform", "sizeDelta": [800, 500]}, {"type": "Image"}],
         "children": [{"name": "Close", "components": [
           {"type": "RectTransform", "anchoredPosition": [0, -150], "sizeDelta": [300, 100]},
           {"type": "Image", "color": "#2f80ed"}, {"type": "Button"}]}]}]}]}]})");
    frames(1);
    button().onClick.subscribe([this] { ++clicks; });
  }
  eng::GameObject& panel() { return object("Canvas/Page/PopUp"); }
  eng::GameObject& close() { return object("Canvas/Page/PopUp/Close"); }
  eng::Button& button() { return *close().getComponent<eng::Button>(); }
  eng::Component& page() { return *object("Canvas/Page").getComponent<eng::RectTransform>(); }
  eng::InputSystem& input() { return *world().system<eng::InputSystem>(); }
  float panelY() { return panel().transform().localPosition().y; }
  eng::Vec3 closeScale() { return close().transform().localScale(); }
  void tapClose() {
    auto c = close().getComponent<eng::RectTransform>()->screenCorners();
    const eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
    input().injectPointer({eng::PointerPhase::Down, -1, mid});
    frames(1);
    input().injectPointer({eng::PointerPhase::Up, -1, mid});
    frames(1);
  }
  int clicks = 0;
};

}  // namespace

TEST_F(PopUpMotionTest, ThePanelDropsInFromAboveAndSettlesAtItsPlaceWhileTheGameIsPaused) {
  panel().transform().setLocalPosition(eng::Vec3(40, -300, 0));  // wherever an earlier opening left it
  timeScale(0);
  PopUpMotion::slideIn(panel());
  frames(1);
  EXPECT_GT(panelY(), 800);  // starts up high, not where it was
  EXPECT_FLOAT_EQ(panel().transform().localPosition().x, 0);
  seconds(0.2);
  EXPECT_LT(panelY(), 800);
  seconds(0.25);
  EXPECT_FLOAT_EQ(panelY(), 0);
}

TEST_F(PopUpMotionTest, AButtonGrowsInAfterItsDelayAndCannotBeTappedBeforeItHasGrown) {
  timeScale(0);
  PopUpMotion::growIn(close(), PopUpMotion::kCloseDelay);
  frames(1);
  EXPECT_FLOAT_EQ(closeScale().x, 0);
  EXPECT_FLOAT_EQ(closeScale().y, 0);
  tapClose();
  EXPECT_EQ(clicks, 0);
  seconds(2.4);
  EXPECT_FLOAT_EQ(closeScale().x, 0);
  seconds(0.2 + PopUpMotion::kGrowDuration);
  EXPECT_FLOAT_EQ(closeScale().x, 1);
  EXPECT_FLOAT_EQ(closeScale().y, 1);
  EXPECT_FLOAT_EQ(closeScale().z, 1);
  tapClose();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PopUpMotionTest, GrowingInAgainStopsTheRunningGrowthAndStartsOverFromNothing) {
  PopUpMotion::growIn(close(), 0, 0.4f);
  seconds(0.3);
  PopUpMotion::growIn(close(), 1);  // a second opening before the first growth ended
  frames(1);
  EXPECT_FLOAT_EQ(closeScale().x, 0);
  seconds(0.2);
  EXPECT_FLOAT_EQ(closeScale().x, 0);  // the first growth does not finish behind the second
  seconds(1.4);
  EXPECT_FLOAT_EQ(closeScale().x, 1);
}

TEST_F(PopUpMotionTest, AShownPageHoldsThePagesKeysUntilItHides) {
  PopUpMotion::show(page());
  EXPECT_TRUE(object("Canvas/Page").activeSelf());
  EXPECT_TRUE(input().pageKeysHeld());
  PopUpMotion::hide(page());
  EXPECT_FALSE(object("Canvas/Page").activeSelf());
  EXPECT_FALSE(input().pageKeysHeld());
}
