// Rewarded-video requests that can show nothing: the caller hears false once, on a later
// frame, and its callback never swallows the result of a later video.
#include <gtest/gtest.h>

#include <vector>

#include "game/promotion/PromotionFixture.h"

using game::RewardType;
using testing_support::PromotionFixture;

namespace {

class RewardVideoRequestTest : public PromotionFixture {
 protected:
  void SetUp() override {
    PromotionFixture::SetUp();
    spawnAdManager();
    caller = &spawn(R"({"objects": [{"name": "Caller"}]})");
  }
  void request() {
    ads().ShowRewardVideoWithCallback(*caller, [this](bool rewarded) { answers.push_back(rewarded); });
  }
  eng::GameObject* caller = nullptr;
  std::vector<bool> answers;
};

}  // namespace

TEST_F(RewardVideoRequestTest, NothingToShowAnswersFalseOnALaterFrameAndOnlyOnce) {
  struct Case {
    const char* what;
    std::vector<int> videos;
    bool withAdapter;
  };
  const Case cases[] = {{"no network has a video", {1, 2, 3}, true},
                        {"no adapter", {1, 2, 3}, false},
                        {"an empty rotation", {}, true},
                        {"a rotation of zeros", {0, 0, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    if (!c.withAdapter) {
      world().destroy(static_cast<eng::Component&>(adapter()));
      frames(1);
    }
    ads().RotationVideoAdsList = c.videos;
    request();
    EXPECT_TRUE(answers.empty());  // never inside the call
    frames(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(ads().RewardSuccessEvent);
    frames(5);
    EXPECT_EQ(answers.size(), 1u);
  }
}

TEST_F(RewardVideoRequestTest, AnAnsweredRequestLeavesTheNextVideoResultToItsOwnVideo) {
  request();
  frames(2);
  ASSERT_EQ(answers, std::vector<bool>{false});
  ads().ShowRewardVideo(50, RewardType::Coins);
  log.clear();
  // A result now reaches neither the old caller nor the coins: that video could not start either.
  ads().VideoWatchedSuccessfully(true);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(count("no rewarded video was asked for: nothing is paid"), 1);
  EXPECT_EQ(ads().VideoRewardCoins, 50);
  EXPECT_EQ(ads().VideoRewardType, RewardType::Coins);
}

TEST_F(RewardVideoRequestTest, AnAnswerForADestroyedCallerIsDropped) {
  request();
  world().destroy(*caller);
  frames(3);
  EXPECT_TRUE(answers.empty());
}
