// Coin rewards: the default handling of a rewarded video with its coins-added pop-up, the
// pop-up's extra video, result callbacks (once each, never for a destroyed owner, one request
// pending at a time), and the amounts AddCoins pays.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "game/promotion/CallbacksController.h"
#include "game/promotion/PopUpFixture.h"

using game::RewardDescType;
using game::RewardType;
using testing_support::PopUpFixture;

namespace {

const std::string kCoinsPopUp = "Pop-up canvas/Coins added pop-up";
const std::string kPanel = kCoinsPopUp + "/PopUp";

class RewardsTest : public PopUpFixture {
 protected:
  game::CallbacksController& rewards() { return *game::CallbacksController::instance; }
  bool popUpShown() { return shown(kCoinsPopUp); }
  // A video asked for with a callback; its answers are collected.
  void requestWithCallback(const eng::Object& owner) {
    ads().ShowRewardVideoWithCallback(owner, [this](bool r) { answers.push_back(r); });
  }
  void watchVideo() { seconds(2.5); }  // the advert's length and its report
  std::vector<bool> answers;
};

}  // namespace

TEST_F(RewardsTest, AWatchedCoinVideoPaysItsCoinsAndTheTappedCloseButtonHidesThePopUp) {
  startPromotion({}, Video::Watched);
  setCoins(1000);
  ads().ShowRewardVideo(50, RewardType::Coins);
  EXPECT_FALSE(popUpShown());
  watchVideo();
  EXPECT_EQ(count("------ Give coins as reward"), 1);
  EXPECT_EQ(coins(), 1050);
  ASSERT_TRUE(popUpShown());
  EXPECT_EQ(textOf(kPanel + "/Desc"), "Thank you for Watching!");
  EXPECT_EQ(textOf(kPanel + "/RewardDesc"), "Your reward 50 Coins");
  EXPECT_TRUE(input().pageKeysHeld());
  // The close button grows in only once the panel has settled.
  seconds(0.5);
  EXPECT_FLOAT_EQ(scaleOf(kPanel + "/CloseBtn"), 0);
  tap(kPanel + "/CloseBtn");
  EXPECT_TRUE(popUpShown());
  seconds(2.6);
  EXPECT_FLOAT_EQ(scaleOf(kPanel + "/CloseBtn"), 1);
  EXPECT_FLOAT_EQ(object(kPanel).transform().localPosition().y, 0);
  tap(kPanel + "/CloseBtn");
  EXPECT_FALSE(popUpShown());
  EXPECT_FALSE(input().pageKeysHeld());
  EXPECT_EQ(coins(), 1050);
}

TEST_F(RewardsTest, ThePopUpsExtraVideoPaysOnceWithTwoToastsAndNoSecondPopUp) {
  startPromotion({{"RewardToWatchAnotherVideo", 120}}, Video::Watched);
  setCoins(1000);
  rewards().AddCoins(50, RewardDescType::Sharing, RewardType::Coins);
  ASSERT_TRUE(popUpShown());
  EXPECT_EQ(textOf(kPanel + "/Desc"), "Thank you for Sharing!");
  log.clear();
  seconds(0.5);  // the panel has dropped in
  tap(kPanel + "/Watch button");
  watchVideo();
  EXPECT_EQ(coins(), 1050 + 120);
  EXPECT_FALSE(popUpShown());
  EXPECT_EQ(count("120 coins added successfully"), 1);
  EXPECT_EQ(count("120 Coins added successfully"), 1);
  seconds(5);
  EXPECT_FALSE(popUpShown());
  EXPECT_EQ(coins(), 1050 + 120);
}

TEST_F(RewardsTest, AnExtraVideoClosedEarlyPaysNothingAndLeavesThePopUpOpen) {
  startPromotion({}, Video::ClosedEarly);
  setCoins(1000);
  rewards().AddCoins(50, RewardDescType::Rating, RewardType::Coins);
  EXPECT_EQ(textOf(kPanel + "/Desc"), "Thank you for Rating!");
  seconds(0.5);
  tap(kPanel + "/Watch button");
  EXPECT_FALSE(popUpShown());  // out of the advert's way while it plays
  watchVideo();
  EXPECT_EQ(count("VideoWatchedSuccessfully isRewarded=False"), 1);
  EXPECT_TRUE(popUpShown());
  EXPECT_TRUE(input().pageKeysHeld());
  EXPECT_EQ(coins(), 1050);
}

TEST_F(RewardsTest, ACallbackHearsItsResultOnceAndASecondUnaskedResultPaysNothing) {
  startPromotion({}, Video::Watched);
  setCoins(1000);
  eng::GameObject& caller = spawn(R"({"objects": [{"name": "Caller"}]})");
  requestWithCallback(caller);
  watchVideo();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(coins(), 1000);  // the caller's own reward, not the default one
  // A result nobody asked for (a late or repeated report) reaches no one and pays nothing.
  ads().VideoWatchedSuccessfully(true);
  ads().ShowRewardVideo(50, RewardType::Coins);
  watchVideo();
  EXPECT_EQ(coins(), 1050);
  ads().VideoWatchedSuccessfully(true);
  frames(2);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(coins(), 1050);
  EXPECT_EQ(count("nothing is paid"), 2);
}

TEST_F(RewardsTest, ACallbackThatAsksAgainInsideItsCallHearsTheNewRequestsAnswer) {
  startPromotion({}, Video::Watched);
  eng::GameObject& caller = spawn(R"({"objects": [{"name": "Caller"}]})");
  std::function<void(bool)> again = [&](bool r) {
    answers.push_back(r);
    if (answers.size() < 2) ads().ShowRewardVideoWithCallback(caller, again);
  };
  ads().ShowRewardVideoWithCallback(caller, again);
  watchVideo();
  // Asked while the finished advert is still closing: no second video, but the request is
  // answered, not wiped out by the first one's clearing.
  frames(3);
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_FALSE(ads().RewardSuccessEvent);
}

TEST_F(RewardsTest, ACallbackWhoseOwnerWasDestroyedIsNotCalled) {
  startPromotion({}, Video::Watched);
  eng::GameObject& caller = spawn(R"({"objects": [{"name": "Caller"}]})");
  requestWithCallback(caller);
  world().destroy(caller);
  watchVideo();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(count("the video's caller is gone"), 1);
}

TEST_F(RewardsTest, ACallbackWithoutOwnerHearsASkippedVideoAsFalse) {
  startPromotion({}, Video::ClosedEarly);
  ads().ShowRewardVideoWithCallback([this](bool r) { answers.push_back(r); });
  watchVideo();
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(RewardsTest, OneRequestOfEitherKindIsPendingAndTheVideoOnScreenKeepsItsOwn) {
  startPromotion({}, Video::Watched);
  setCoins(1000);
  eng::GameObject& caller = spawn(R"({"objects": [{"name": "Caller"}]})");
  // A callback's video, then a coin video: each result goes to its own request only.
  requestWithCallback(caller);
  watchVideo();
  ads().ShowRewardVideo(70, RewardType::Coins);
  watchVideo();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(coins(), 1070);
  // A coin video, then a callback's video: the coins are not paid a second time.
  ads().ShowRewardVideo(30, RewardType::Coins);
  watchVideo();
  requestWithCallback(caller);
  watchVideo();
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_EQ(coins(), 1100);
  // Asked for while a coin video is on screen: the caller hears false, the coins stay promised.
  ads().ShowRewardVideo(25, RewardType::Coins);
  frames(2);
  requestWithCallback(caller);
  frames(2);
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
  watchVideo();
  EXPECT_EQ(coins(), 1125);
  EXPECT_EQ(answers.size(), 3u);
}

TEST_F(RewardsTest, AddCoinsPaysPositiveAmountsOnceSaturatesAndOpensThePopUpOnlyForPlainRewards) {
  startPromotion();
  struct Case {
    const char* what;
    int before, coins;
    RewardDescType kind;
    RewardType type;
    int after;
    bool popUp;
  };
  const Case cases[] = {
      {"positive", 1000, 250, RewardDescType::WatchVideo, RewardType::Coins, 1250, true},
      {"zero", 1000, 0, RewardDescType::Sharing, RewardType::Coins, 1000, false},
      {"negative", 1000, -300, RewardDescType::Rating, RewardType::Coins, 1000, false},
      {"near the largest whole number", INT_MAX - 10, 500, RewardDescType::Other, RewardType::Coins, INT_MAX, true},
      {"welcome gift", 1000, 500, RewardDescType::WelcomeGift, RewardType::WelcomeGift, 1500, false},
      {"watch-again", 1000, 100, RewardDescType::WatchVideo, RewardType::WatchVideoAgain, 1100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setCoins(c.before);
    rewards().AddCoins(c.coins, c.kind, c.type);
    frames(1);
    EXPECT_EQ(coins(), c.after);
    EXPECT_EQ(popUpShown(), c.popUp);
    if (c.popUp) {
      EXPECT_EQ(textOf(kPanel + "/RewardDesc"), "Your reward " + std::to_string(c.coins) + " Coins");
    }
    object(kCoinsPopUp).setActive(false);
  }
}

TEST_F(RewardsTest, ThePopUpOpensAndItsCloseButtonGrowsInWhileTheGameIsPaused) {
  startPromotion();
  timeScale(0);
  rewards().AddCoins(40, RewardDescType::Notification, RewardType::Coins);
  EXPECT_EQ(textOf(kPanel + "/Desc"), "");
  seconds(3.1);
  EXPECT_FLOAT_EQ(object(kPanel).transform().localPosition().y, 0);
  EXPECT_FLOAT_EQ(scaleOf(kPanel + "/CloseBtn"), 1);
  tap(kPanel + "/CloseBtn");
  EXPECT_FALSE(popUpShown());
}
