// The rate, share and house-advert pop-ups through their buttons: stars, rating and thanking,
// the store link, sharing once, the house advert once per run after its delay; every pop-up
// holds the pages' keys while it shows; the first run's full-screen switch.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "engine/device/LinkPolicy.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Button.h"
#include "game/promotion/FullScreenController.h"
#include "game/promotion/MenuAdPage.h"
#include "game/promotion/PopUpFixture.h"
#include "game/promotion/RatePage.h"
#include "game/promotion/SharePage.h"
#include "harness/ScriptedPlatformActivity.h"

using game::PageType;
using testing_support::PopUpFixture;

namespace {

// These strings are initialised from top to bottom, so each pop-up's root path must stay above the
// panel path built from it.
const std::string kRate = "Pop-up canvas/Rate pop-up";
const std::string kRatePanel = kRate + "/PopUp";
const std::string kShare = "Pop-up canvas/Share pop-up";
const std::string kSharePanel = kShare + "/PopUp";
const std::string kCoins = "Pop-up canvas/Coins added pop-up";
const std::string kAdvert = "Pop-up canvas/House advert";

// Each test begins with 1000 coins, a rating worth 60 and a share worth 45, so a paid rating must
// read 1060 and a paid share 1045.
class PopUpPagesTest : public PopUpFixture {
 protected:
  void SetUp() override {
    PopUpFixture::SetUp();
    startPromotion({{"RateCoins", 60}, {"ShareCoins", 45}});
    setCoins(1000);
  }
  // A tap aims at where its target stands at the press and releases there a frame later, so the
  // panel has to be at rest before a star is tapped.
  void openRate() {
    ads().ShowRatePopUp();
    seconds(0.5);  // dropped in
  }
  void star(int n) { tap(kRatePanel + "/Stars/Star " + std::to_string(n)); }
  // Index 0 is star 1. A star counts as lit when its Fill is active in the hierarchy, so a hidden
  // pop-up reads as five unlit stars.
  std::vector<bool> lit() {
    std::vector<bool> on;
    for (int n = 1; n <= 5; ++n) on.push_back(shown(kRatePanel + "/Stars/Star " + std::to_string(n) + "/Fill"));
    return on;
  }
  bool rateShown() { return shown(kRatePanel + "/RateBtn"); }
  bool thankYouShown() { return shown(kRatePanel + "/ThankYouBtn"); }
};

}  // namespace

// Every round reopens the pop-up without closing it first, which also checks that opening resets
// the stars left from the round before.
TEST_F(PopUpPagesTest, StarsLightUpToTheOneTappedAndOnlyFourOrMoreOfferTheStore) {
  openRate();
  EXPECT_TRUE(shown(kRate));
  EXPECT_EQ(lit(), std::vector<bool>(5, false));
  EXPECT_FALSE(rateShown());
  EXPECT_FALSE(thankYouShown());
  struct Case {
    int stars;
    bool rate;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
    SCOPED_TRACE(c.stars);
    ads().ShowRatePopUp();  // opened again: every star off
    seconds(0.5);
    EXPECT_EQ(lit(), std::vector<bool>(5, false));
    star(c.stars);
    std::vector<bool> expected(5, false);
    for (int i = 0; i < c.stars; ++i) expected[static_cast<size_t>(i)] = true;
    EXPECT_EQ(lit(), expected);
    EXPECT_EQ(rateShown(), c.rate);
    // Once a star is tapped exactly one of the two buttons shows: three stars give the thank-you
    // button, four give the rate button.
    EXPECT_EQ(thankYouShown(), !c.rate);
  }
  // Five stars then two: the five stay lit, and the thank-you button shows.
  star(2);
  // The loop's last round left five stars lit and nothing has reopened the pop-up since. A lower
  // tap clears no star, yet the buttons follow the latest tap, and two is below four.
  EXPECT_EQ(lit(), std::vector<bool>(5, true));
  EXPECT_TRUE(thankYouShown());
  EXPECT_FALSE(rateShown());
}

// Payment and message are separate steps: key and coins are stored on the tap, and the coins
// pop-up only reports them later.
TEST_F(PopUpPagesTest, RatingSavesTheKeyAndCoinsAtOnceOpensTheStoreAndThanksTwoSecondsLater) {
  openRate();
  star(5);
  tap(kRatePanel + "/RateBtn");
  EXPECT_FALSE(shown(kRate));
  // The store link of this game, through the link policy: on desktop, the store's web page.
  EXPECT_EQ(opened, std::vector<std::string>{eng::LinkPolicy::kStoreWebPrefix + eng::Device::applicationId()});
  EXPECT_EQ(store->getString("IsRated"), "true");
  EXPECT_EQ(coins(), 1060);  // saved with the key: a quit now loses nothing
  EXPECT_FALSE(shown(kCoins));
  seconds(1.9);
  EXPECT_FALSE(shown(kCoins));
  // 1.9 s and then 0.2 s lie on either side of the two-second delay, so a message that is early or
  // late by more than a tenth of a second or so fails.
  seconds(0.2);
  ASSERT_TRUE(shown(kCoins));
  EXPECT_EQ(textOf(kCoins + "/PopUp/Desc"), "Thank you for Rating!");
  EXPECT_EQ(textOf(kCoins + "/PopUp/RewardDesc"), "Your reward 60 Coins");
  EXPECT_EQ(coins(), 1060);
  // Rated: a level in the rating list offers nothing any more.
  ads().RatingPopInLevels = {3};
  // Level 3 is in the list just set, so the saved rating is what has to refuse the offer.
  EXPECT_FALSE(ads().CheckAndDisplayPopUp(3));
}

TEST_F(PopUpPagesTest, ThankingOrRatingWithoutCoinsSavesTheKeyAndPaysNothing) {
  struct Case {
    const char* what;
    int stars;
    const char* button;
    int rateCoins;
    size_t links;
  };
  // The last two columns are the coins offered and the links expected: thanking opens no link even
  // with 60 coins on offer, while rating for 0 coins still opens the store.
  const Case cases[] = {{"three stars, thank you", 3, "/ThankYouBtn", 60, 0},
                        {"five stars, no rating coins", 5, "/RateBtn", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The round before saved the key as true, so it is put back. The coins need no reset because
    // neither case may change them.
    store->setString("IsRated", "false");
    opened.clear();
    ads().RateCoins = c.rateCoins;
    openRate();
    star(c.stars);
    tap(kRatePanel + c.button);
    EXPECT_FALSE(shown(kRate));
    EXPECT_EQ(store->getString("IsRated"), "true");
    EXPECT_EQ(opened.size(), c.links);
    // Longer than the two-second delay of the thank-you message, so a message that was merely
    // pending would have shown by now.
    seconds(3);
    EXPECT_EQ(coins(), 1000);
    EXPECT_FALSE(shown(kCoins));
  }
}

TEST_F(PopUpPagesTest, TheRateOfferComesAfterItsDelayFromALevelCompleteAndPausedItStillOpens) {
  ads().RatingPopInLevels = {2};
  ads().RunActions(PageType::LC, 2, 0);
  timeScale(0);  // the delay is on the game clock
  seconds(3);
  EXPECT_FALSE(shown(kRate));
  timeScale(1);
  // The three seconds at time scale 0 brought the offer no closer; its delay runs out within this
  // 1.1 s of running clock.
  seconds(1.1);
  ASSERT_TRUE(shown(kRate));
  timeScale(0);  // paused under the pop-up: it still drops in and its stars still work
  seconds(0.5);
  EXPECT_FLOAT_EQ(object(kRatePanel).transform().localPosition().y, 0);
  star(4);
  EXPECT_TRUE(rateShown());
}

TEST_F(PopUpPagesTest, SharingSavesTheKeyAndCoinsOnceAndHandsOverTheShareLink) {
  // Installed before the share button is tapped, so that the call which hands over the link is
  // recorded.
  auto& activity = testing_support::ScriptedPlatformActivity::installIn(world());
  ads().ShareUrl = "https://example.org/share";
  ads().ShowSharePopUp();
  EXPECT_EQ(textOf(kSharePanel + "/Desc"), "Share the game with friends and earn coins!");
  seconds(0.5);
  EXPECT_FLOAT_EQ(scaleOf(kSharePanel + "/CloseBtn"), 0);  // grows in 2.5 s after opening
  tap(kSharePanel + "/Share button");
  EXPECT_FALSE(shown(kShare));
  using Call = testing_support::ScriptedPlatformActivity::Call;
  EXPECT_EQ(activity.calls, (std::vector<Call>{{"FBShare", {"https://example.org/share"}}}));
  EXPECT_EQ(store->getString("IsFBShared"), "true");
  EXPECT_EQ(coins(), 1045);
  seconds(2.1);
  ASSERT_TRUE(shown(kCoins));
  EXPECT_EQ(textOf(kCoins + "/PopUp/Desc"), "Thank you for Sharing!");
  // A share button elsewhere pays nothing more once shared.
  ads().FacebookShare(45);
  // Waits out the message delay as well, so a late second payment, which would make 1090, is
  // caught too.
  seconds(2.1);
  EXPECT_EQ(coins(), 1045);
}

TEST_F(PopUpPagesTest, TheShareTextComesFromTheConfigurationUnlessItIsEmptyAndCloseHidesIt) {
  ads().ShareDesc = "Tell your friends!";
  ads().ShowSharePopUp();
  EXPECT_EQ(textOf(kSharePanel + "/Desc"), "Tell your friends!");
  // The close button starts to grow 2.5 s after opening and takes no tap before it has grown,
  // hence the longer wait than for the panel.
  seconds(3.1);
  EXPECT_FLOAT_EQ(scaleOf(kSharePanel + "/CloseBtn"), 1);
  tap(kSharePanel + "/CloseBtn");
  EXPECT_FALSE(shown(kShare));
  // The second argument is the answer for a key that was never saved, so this holds whether
  // closing leaves the key out or writes false.
  EXPECT_EQ(store->getString("IsFBShared", "false"), "false");
  EXPECT_EQ(coins(), 1000);
}

TEST_F(PopUpPagesTest, APopUpHoldsThePagesKeysWhileItShows) {
  auto rate = [this] { ads().ShowRatePopUp(); };
  auto share = [this] { ads().ShowSharePopUp(); };
  // The two lambdas have different types. Wrapping both in std::function gives the tuples one
  // common type, which the braced list needs.
  for (auto [page, open, close] : {std::tuple{kRate, std::function<void()>(rate), kRatePanel + "/Close button"},
                                   std::tuple{kShare, std::function<void()>(share), kSharePanel + "/CloseBtn"}}) {
    SCOPED_TRACE(page);
    open();
    EXPECT_TRUE(input().pageKeysHeld());
    seconds(3.1);
    tap(close);
    EXPECT_FALSE(shown(page));
    EXPECT_FALSE(input().pageKeysHeld());
  }
}

TEST_F(PopUpPagesTest, TheHouseAdvertShowsOncePerRunAfterItsDelayAndOpensItsLink) {
  ads().menuAdDelay = 1.5f;
  ads().MenuAdLinkTo = "https://example.org/game";
  ads().menuAdImg = std::make_shared<eng::PixelImage>();
  game::MenuAdPage::instance->SetMenuAdTexture();
  world().loadScene(game::AdManager::kMenuSceneIndex);
  frames(2);
  // The flag is already set while the advert still waits for its delay, so it marks the run's one
  // advert as taken, not as visible.
  EXPECT_TRUE(ads().IsMenuAdOpened);
  seconds(1.4);
  EXPECT_FALSE(shown(kAdvert));
  seconds(0.2);
  ASSERT_TRUE(shown(kAdvert));
  EXPECT_TRUE(input().pageKeysHeld());
  seconds(1.1);
  tap(kAdvert + "/PopUp/Advert");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/game"});
  EXPECT_EQ(count("MenuAdLink=https://example.org/game"), 1);
  EXPECT_FALSE(shown(kAdvert));
  EXPECT_FALSE(input().pageKeysHeld());
  // The menu loaded again in the same run: no second advert.
  world().loadScene(game::AdManager::kMenuSceneIndex);
  // Twice the 1.5 s delay, so a second advert would have appeared by now.
  seconds(3);
  EXPECT_FALSE(shown(kAdvert));
}

// A menu that loads without a picture must not use up the run's one advert: the flag stays false
// and the next menu load can still show it.
TEST_F(PopUpPagesTest, WithoutItsPictureTheHouseAdvertWaitsForALaterMenu) {
  world().loadScene(game::AdManager::kMenuSceneIndex);
  // With the picture present 1.1 s is enough further down, so two seconds rule out an advert that
  // is only late.
  seconds(2);
  EXPECT_FALSE(shown(kAdvert));
  EXPECT_FALSE(ads().IsMenuAdOpened);
  ads().menuAdImg = std::make_shared<eng::PixelImage>();
  world().loadScene(game::AdManager::kMenuSceneIndex);
  seconds(1.1);
  EXPECT_TRUE(shown(kAdvert));
  seconds(3.1);  // its close button has grown in
  EXPECT_FLOAT_EQ(scaleOf(kAdvert + "/PopUp/CloseBtn"), 1);
  tap(kAdvert + "/PopUp/CloseBtn");
  EXPECT_FALSE(shown(kAdvert));
  EXPECT_TRUE(opened.empty());
}
