// The menu's RATE US button opens the rate pop-up until the game is rated, and the first run's
// full-screen switch happens once per installation.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/frontend/Levelselection.h"
#include "game/promotion/PopUpFixture.h"

using testing_support::PopUpFixture;
using testing_support::PromotionFixture;

namespace {

const std::string kRateButton = "Canvas/Menu page/Lower half/Rate button";
const std::string kRate = "Pop-up canvas/Rate pop-up";

class RateButtonTest : public PopUpFixture {
 protected:
  void openMenu() {
    startPromotion();
    world().loadScene(game::AdManager::kMenuSceneIndex);
    seconds(2.5);  // the main menu has slid in
  }
  eng::Button& rateButton() { return *object(kRateButton).getComponent<eng::Button>(); }
};

class FullScreenTest : public PromotionFixture {
 protected:
  void startRun() {
    makeWorld(defaultOptions());
    spawn(R"({"objects": [{"name": "Screen", "components": [{"type": "FullScreenController"}]}]})");
    frames(1, 0);
  }
};

}  // namespace

TEST_F(RateButtonTest, TheRateButtonOpensTheRatePopUpAndRatingSwitchesItOff) {
  openMenu();
  EXPECT_TRUE(rateButton().interactable);
  tap(kRateButton);
  ASSERT_TRUE(shown(kRate));
  seconds(0.5);
  tap(kRate + "/PopUp/Stars/Star 4");
  tap(kRate + "/PopUp/RateBtn");
  EXPECT_FALSE(shown(kRate));
  EXPECT_FALSE(rateButton().interactable);
  tap(kRateButton);
  EXPECT_FALSE(shown(kRate));
}

TEST_F(RateButtonTest, WhileAPopUpShowsTheMenuUnderItGetsNoTapsAndNoKeys) {
  openMenu();
  tap(kRateButton);
  ASSERT_TRUE(shown(kRate));
  seconds(0.5);
  tap("Canvas/Menu page/Lower half/Play button");  // under the dimmed screen
  press(eng::Key::Escape);
  seconds(1);
  EXPECT_TRUE(shown(kRate));
  EXPECT_FALSE(game::Levelselection::Obj->gameObject().activeInHierarchy());
  tap(kRate + "/PopUp/Close button");
  EXPECT_FALSE(shown(kRate));
  tap("Canvas/Menu page/Lower half/Play button");
  seconds(1);
  EXPECT_TRUE(game::Levelselection::Obj->gameObject().activeInHierarchy());
}

TEST_F(RateButtonTest, ARatedGameHasARateButtonThatDoesNothing) {
  store->setString("IsRated", "true");
  openMenu();
  EXPECT_FALSE(rateButton().interactable);
  rateButton().interactable = true;  // even made usable again, it has no click to call
  tap(kRateButton);
  EXPECT_FALSE(shown(kRate));
}

TEST_F(FullScreenTest, TheFirstRunEntersFullScreenASecondAfterTheStartAndLaterRunsLeaveItAlone) {
  eng::Device::setFullScreen(true);
  startRun();
  EXPECT_FALSE(eng::Device::fullScreen());  // left first
  seconds(0.9);
  EXPECT_FALSE(eng::Device::fullScreen());
  seconds(0.2);
  EXPECT_TRUE(eng::Device::fullScreen());
  EXPECT_EQ(store->getInt("EnableFullScreen"), 1);

  eng::Device::setFullScreen(false);
  startRun();
  seconds(2);
  EXPECT_FALSE(eng::Device::fullScreen());
  EXPECT_EQ(store->getInt("EnableFullScreen"), 1);
}

TEST_F(FullScreenTest, OnDesktopTheWindowKeepsItsLaunchModeAndTheKeyIsStillSaved) {
  eng::Device::keepWindowMode(true);  // what a windowed launch with --size or --fullscreen sets
  startRun();
  seconds(1.1);
  EXPECT_EQ(store->getInt("EnableFullScreen"), 1);
  EXPECT_EQ(count("the window keeps its launch mode"), 2);  // left, then entered: neither applied
}
