// Interstitial pacing on the game clock: the page delays, the least time between two attempts,
// the held-back load, and the pacing reset when the remote delay arrives.
#include <gtest/gtest.h>

#include "game/promotion/PromotionFixture.h"

using game::PageType;
using testing_support::PromotionFixture;

namespace {

class AdPacingTest : public PromotionFixture {
 protected:
  int shown(int network) {
    static const char* const kCalls[] = {"", "ShowIronSourceInterstitial", "ShowAdmobInterstitial", "ShowUnityAd"};
    return count("Show Ad on network " + std::to_string(network) + ": " + kCalls[network]);
  }
  int waits() { return count("------- Wait for addelay or Ads Not Activated"); }
  int loads() { return count("------- RequestAdWithDelay AdIndexAtRAdsList="); }
};

}  // namespace

TEST_F(AdPacingTest, TheFirstLevelCompleteShowsAfterItsDelayAndASecondWithinNinetySecondsWaits) {
  spawnAdManager({{"LcAdDelay", 2}});
  EXPECT_FLOAT_EQ(ads().LastAdShownTime, -90);  // the first attempt of a run is not held back
  ads().RunActions(PageType::LC, 3, 0);
  seconds(1.9);
  EXPECT_EQ(count("------------ Show Ad"), 0);
  seconds(0.2);
  EXPECT_EQ(shown(1), 1);
  EXPECT_NEAR(ads().LastAdShownTime, 2, 0.05);
  EXPECT_EQ(ads().AdIndexAtRAdsList, 1);

  seconds(30);
  ads().RunActions(PageType::LC, 4, 0);
  seconds(2.1);
  EXPECT_EQ(waits(), 1);
  EXPECT_EQ(count("------------ Show Ad"), 2);
  EXPECT_EQ(shown(2), 0);
  EXPECT_EQ(ads().AdIndexAtRAdsList, 1);  // a held-back attempt changes nothing
  EXPECT_NEAR(ads().LastAdShownTime, 2, 0.05);

  seconds(60);  // 94 s: the delay since the first attempt is over
  ads().RunActions(PageType::LC, 5, 0);
  seconds(2.1);
  EXPECT_EQ(shown(2), 1);
}

TEST_F(AdPacingTest, EachPageWaitsItsOwnDelayWhenItsSlotIsOn) {
  struct Case {
    PageType page;
    const char* delayField;
    int slot;
  };
  const Case cases[] = {{PageType::LvlSelection, "LsAdDelay", 1}, {PageType::Upgrade, "LsAdDelay", 2},
                        {PageType::LC, "LcAdDelay", 3},           {PageType::PreLF, "PreLfAdDelay", 4},
                        {PageType::LF, "LfAdDelay", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(game::pageTypeName(c.page));
    for (bool on : {false, true}) {
      makeWorld(defaultOptions());
      log.clear();
      spawnAdManager({{c.delayField, 3}});
      ads().AdInPages = {0, 0, 0, 0, 0, 0};
      if (on) ads().AdInPages[static_cast<size_t>(c.slot)] = c.slot + 1;
      ads().RunActions(c.page, 1, 0);
      seconds(2.9);
      EXPECT_EQ(count("------------ Show Ad"), 0);
      seconds(0.2);
      EXPECT_EQ(shown(1), on ? 1 : 0);
    }
  }
}

TEST_F(AdPacingTest, ALoadWithinTheDelayIsHeldBackForHalfTheRemainingWait) {
  spawnAdManager({{"LfAdDelay", 0}});
  ads().RunActions(PageType::LF, 1, 0);
  frames(2);
  ASSERT_EQ(shown(1), 1);
  const double attempt = ads().LastAdShownTime;
  seconds(60 - (world().time().time - attempt));
  ads().RunActions(PageType::InGame, 1, 0);  // (90 - 60) x 0.5 = 15 s later
  EXPECT_TRUE(ads().isInvoking("RequestAdWithDelay"));
  seconds(14.9);
  EXPECT_EQ(loads(), 0);
  seconds(0.2);
  EXPECT_EQ(loads(), 1);
  EXPECT_EQ(count("------- RequestAdWithDelay AdIndexAtRAdsList=1 network=2"), 1);
}

TEST_F(AdPacingTest, ANewRequestCancelsTheHeldBackOne) {
  spawnAdManager({{"LfAdDelay", 0}});
  ads().RunActions(PageType::LF, 1, 0);
  frames(2);
  const double attempt = ads().LastAdShownTime;
  seconds(60 - (world().time().time - attempt));
  ads().RequestAd();  // due 15 s later
  seconds(10);
  ads().RequestAd();  // at 70 s: due (90 - 70) x 0.5 = 10 s later, the first one is gone
  seconds(5.5);       // past the first one's due time
  EXPECT_EQ(loads(), 0);
  seconds(4.7);
  EXPECT_EQ(loads(), 1);
  seconds(30);
  EXPECT_EQ(loads(), 1);
}

TEST_F(AdPacingTest, OfflineTheMenuAndTheLevelLoadNothingAhead) {
  eng::Device::forceReachability(eng::NetworkReachability::None);
  spawnAdManager();
  ads().AdInPages = {1, 2, 3, 4, 5, 6};
  ads().RunActions(PageType::Menu, 1, 0);
  ads().RunActions(PageType::InGame, 1, 0);
  seconds(1);
  EXPECT_EQ(count("-------Gameconcontroller RequestAd"), 2);
  EXPECT_EQ(loads(), 0);
  EXPECT_FALSE(ads().isInvoking("RequestAdWithDelay"));
}

TEST_F(AdPacingTest, ADelayOfZeroLetsInterstitialsFollowEachOther) {
  spawnAdManager({{"AdDelay", 0}, {"LcAdDelay", 0}});
  EXPECT_FLOAT_EQ(ads().LastAdShownTime, 0);
  ads().RunActions(PageType::LC, 1, 0);
  ads().RunActions(PageType::LC, 2, 0);
  frames(2);
  EXPECT_EQ(shown(1), 1);
  EXPECT_EQ(shown(2), 1);
  EXPECT_EQ(waits(), 0);
  ads().RequestAd();  // nothing to wait for: the load goes out at once
  EXPECT_EQ(loads(), 1);
  EXPECT_FALSE(ads().isInvoking("RequestAdWithDelay"));
}

TEST_F(AdPacingTest, TheRemoteDelayResetsThePacingOnlyBeforeTheFirstAttempt) {
  spawnAdManager({{"LfAdDelay", 0}});
  ads().AdDelay = 30;  // as the common file writes it
  ads().resetPacingForRemoteDelay();
  EXPECT_FLOAT_EQ(ads().LastAdShownTime, -30);

  seconds(1);
  ads().RunActions(PageType::LF, 1, 0);
  frames(2);
  ASSERT_EQ(shown(1), 1);
  const float attempt = ads().LastAdShownTime;
  EXPECT_GT(attempt, 0.9f);
  ads().AdDelay = 60;  // a file arriving late must not erase the attempt just made
  ads().resetPacingForRemoteDelay();
  EXPECT_FLOAT_EQ(ads().LastAdShownTime, attempt);
  ads().RunActions(PageType::LF, 1, 0);
  frames(2);
  EXPECT_EQ(waits(), 1);
}

TEST_F(AdPacingTest, AScheduledAttemptStandsStillWhileTheGameClockDoes) {
  spawnAdManager({{"LfAdDelay", 2}});
  ads().RunActions(PageType::LF, 1, 0);
  seconds(1);
  timeScale(0);  // paused
  seconds(5);
  EXPECT_EQ(count("------------ Show Ad"), 0);
  timeScale(1);
  seconds(1.1);
  EXPECT_EQ(shown(1), 1);
}
