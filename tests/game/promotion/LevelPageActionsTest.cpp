// The level's pages asking for their promotion actions as a player reaches them: the HUD at
// start, the level-complete panel and its home button, the level-fail panel.
#include <gtest/gtest.h>

#include "game/promotion/LevelPromotionFixture.h"

using testing_support::LevelPromotionFixture;

namespace {

class LevelPageActionsTest : public LevelPromotionFixture {
 protected:
  void complete() {
    UIcontrol::_Scoretoassign = 300;
    UIcontrol::_Timervalue = 120;
    UIcontrol::_Finishedtime = 70;
    ui().Levelcompleteset->setActive(true);
  }
  using UIcontrol = game::UIcontrol;
};

}  // namespace

TEST_F(LevelPageActionsTest, AnInterstitialScheduledOnLevelCompleteShowsInTheMenuSceneAfterHome) {
  loadWithPromotion(1, {{"LcAdDelay", 3}});
  complete();
  EXPECT_EQ(count("----- RunActions pageType=LC"), 1);
  EXPECT_EQ(count("SubmitScoreToLB 1300"), 1);  // the coin total after the level's coins
  seconds(1);
  tap("HUD/Level complete/Box/Home");
  frames(2);
  ASSERT_EQ(world().activeSceneName(), "Menu");
  EXPECT_EQ(count("------------ Show Ad"), 0);
  seconds(2.1);
  EXPECT_EQ(count("Show Ad on network 1: ShowIronSourceInterstitial"), 1);
  EXPECT_EQ(count("----- RunActions pageType=Menu"), 1);
}

TEST_F(LevelPageActionsTest, TheLevelLoadsAheadAtStartAndTheFailPanelWaitsForThePacing) {
  loadWithPromotion(1, {{"LcAdDelay", 0}, {"LfAdDelay", 0}});
  EXPECT_EQ(count("----- RunActions pageType=InGame"), 1);
  EXPECT_EQ(count("------- RequestAdWithDelay AdIndexAtRAdsList=0 network=1"), 1);
  complete();
  frames(2);
  EXPECT_EQ(count("Show Ad on network 1"), 1);
  ui().Levelfailset->setActive(true);  // 90 s have not passed
  frames(2);
  EXPECT_EQ(count("----- RunActions pageType=LF"), 1);
  EXPECT_EQ(count("------- Wait for addelay or Ads Not Activated"), 1);
}
