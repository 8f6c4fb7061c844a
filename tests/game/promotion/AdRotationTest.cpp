// The two rotations over the ad networks: the index search, what each attempt asks of which
// network, loading ahead, and lists that change or shrink under a running index.
#include <gtest/gtest.h>

#include <vector>

#include "game/promotion/AdRotation.h"
#include "game/promotion/PromotionFixture.h"

using game::AdRotation;
using game::PageType;
using testing_support::PromotionFixture;

namespace {

class AdRotationTest : public PromotionFixture {
 protected:
  void SetUp() override {
    PromotionFixture::SetUp();
    spawnAdManager({{"AdDelay", 0}});
  }
  // The network one interstitial attempt asked for; 0 when it logged "Ads Not Activated".
  int attempt() {
    log.clear();
    ads().ShowAd();
    for (int n = 1; n <= 3; ++n)
      if (count("Show Ad on network " + std::to_string(n)) == 1) return n;
    EXPECT_EQ(count("----------- Ads Not Activated"), 1);
    return 0;
  }
  int videoAttempt() {
    log.clear();
    ads().ShowRewardVideo(10, game::RewardType::Coins);
    for (int n = 1; n <= 3; ++n)
      if (count("Show video on network " + std::to_string(n)) == 1) return n;
    return 0;
  }
  void rotation(std::vector<int> list) {
    ads().RotationAdsList = list;
    ads().RotationVideoAdsList = std::move(list);
    ads().SetInitialAdIndex();
  }
};

}  // namespace

TEST_F(AdRotationTest, TheSearchStopsOnTheNextNetworkOrAfterThreeSteps) {
  struct Case {
    std::vector<int> list;
    int initial;                // index after the first search from -1
    std::vector<int> attempts;  // network of each attempt in turn (0: none activated)
  };
  const Case cases[] = {
      {{1, 2, 3}, 0, {1, 2, 3, 1}},
      {{0, 2, 0, 1}, 1, {2, 1, 2, 1}},
      {{0, 0, 0, 2}, 2, {0, 2, 0, 2}},  // three zeros in a row: the search gives up on a 0
      {{0, 0, 0}, 2, {0, 0, 0}},
      {{3}, 0, {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.list));
    rotation(c.list);
    EXPECT_EQ(ads().AdIndexAtRAdsList, c.initial);
    EXPECT_EQ(ads().AdIndexAtVideoRAdsList, c.initial);
    std::vector<int> got;
    for (size_t i = 0; i < c.attempts.size(); ++i) got.push_back(attempt());
    EXPECT_EQ(got, c.attempts);
  }
}

TEST_F(AdRotationTest, TheVideoRotationWalksItsOwnList) {
  ads().RotationAdsList = {1, 2, 3};
  ads().RotationVideoAdsList = {0, 2, 0, 1};
  ads().SetInitialAdIndex();
  EXPECT_EQ(videoAttempt(), 2);
  EXPECT_EQ(videoAttempt(), 1);
  EXPECT_EQ(videoAttempt(), 2);
  EXPECT_EQ(ads().AdIndexAtRAdsList, 0);  // untouched by videos
}

TEST(AdRotationSearch, AnEmptyListOrAStaleIndexNeverReadsOutsideTheList) {
  int index = -1, steps = 0;
  AdRotation::searchNext({}, index, steps);
  EXPECT_EQ(index, -1);
  for (int stale : {-7, 3, 12}) {
    index = stale;
    steps = 0;
    AdRotation::searchNext({0, 0, 2}, index, steps);
    EXPECT_EQ(index, 2) << stale;
  }
  EXPECT_EQ(AdRotation::entryAt({1, 2}, 2), 0);
  EXPECT_EQ(AdRotation::entryAt({1, 2}, -1), 0);
}

TEST_F(AdRotationTest, AnIndexSetOutsideItsListIsSearchedAgainBeforeUse) {
  for (int bad : {7, 3, -5}) {
    SCOPED_TRACE(bad);
    rotation({1, 2, 3});
    ads().AdIndexAtRAdsList = bad;
    ads().AdIndexAtVideoRAdsList = bad;
    EXPECT_EQ(attempt(), 1);
    EXPECT_EQ(count("interstitial rotation index"), 1);
    EXPECT_EQ(videoAttempt(), 1);
    EXPECT_EQ(count("video rotation index"), 1);
  }
}

TEST_F(AdRotationTest, AListChangedWithoutANewSearchIsSearchedAgain) {
  rotation({1, 2, 3});
  attempt();
  attempt();  // the index is at 2 (network 3)
  // A common file whose reading stopped after the lists, before the index search.
  ads().RotationAdsList = {0, 2};
  ads().RotationVideoAdsList = {3};
  log.clear();
  ads().ShowAd();
  EXPECT_EQ(count("---- SetInitialAdIndex"), 1);
  EXPECT_EQ(count("Show Ad on network 2"), 1);
  EXPECT_EQ(videoAttempt(), 3);
}

TEST_F(AdRotationTest, AnEmptyListShowsAndLoadsNothing) {
  rotation({});
  EXPECT_EQ(ads().AdIndexAtRAdsList, -1);
  log.clear();
  ads().ShowAd();
  EXPECT_EQ(count("------- Wait for addelay or Ads Not Activated"), 1);
  ads().RequestAd();
  EXPECT_EQ(count("RequestAdWithDelay AdIndexAtRAdsList=-1 network=0"), 1);
  EXPECT_EQ(videoAttempt(), 0);
  EXPECT_EQ(ads().AdIndexAtVideoRAdsList, -1);
}

TEST_F(AdRotationTest, LoadingAheadLoadsTheNetworkTheNextEntryNames) {
  struct Case {
    std::vector<int> list;
    int attemptsBefore;
    int loads;  // the network the entry at the index names
    bool placementNetwork;
  };
  const Case cases[] = {
      {{1, 2, 3}, 0, 1, true},
      {{1, 2, 3}, 1, 2, true},
      {{0, 2, 0, 1}, 1, 1, false},  // network 1 in a later position
      {{0, 0, 0, 2}, 1, 2, false},  // network 2 in a later position
      {{3, 0, 0}, 0, 3, true},  // enables network 3 rather than loading it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.list));
    makeWorld(defaultOptions());
    spawnAdManager({{"AdDelay", 0}});
    rotation(c.list);
    for (int i = 0; i < c.attemptsBefore; ++i) attempt();
    log.clear();
    ads().RunActions(PageType::InGame, 1, 0);
    EXPECT_EQ(count("------- RequestAdWithDelay AdIndexAtRAdsList=" + std::to_string(ads().AdIndexAtRAdsList) +
                    " network=" + std::to_string(c.loads)),
              1);
    EXPECT_EQ(adapter().IsEnableUnityInterstital, c.placementNetwork);
  }
}

TEST_F(AdRotationTest, TheVideoRequestLoadsNetworkTwoForEachEntryAndEnablesNetworkThree) {
  ads().RotationVideoAdsList = {2, 0, 2};
  ads().RunActions(PageType::Menu, 1, 0);
  EXPECT_FALSE(adapter().IsEnableUnityReward);
  ads().RotationVideoAdsList = {1, 3, 3};
  ads().RunActions(PageType::InGame, 1, 0);
  EXPECT_TRUE(adapter().IsEnableUnityReward);
}
