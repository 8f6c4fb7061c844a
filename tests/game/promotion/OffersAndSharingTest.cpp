// The rate and share offers after a level, the follow and share buttons with their one-time
// coins, toasts and the play-services buttons. This root has no pop-up pages, and the games
// service is not in the game yet: its calls are skipped and logged, and the log says what was
// asked of it and when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/services/DesktopPlatformActivity.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/Menupage.h"
#include "game/promotion/PromotionFixture.h"
#include "harness/ScriptedPlatformActivity.h"

using game::PageType;
using testing_support::PromotionFixture;

namespace {

// Runs against a promotion root whose pop-ups come 1.5 s after they are decided. Opened addresses
// are collected in `opened` instead of reaching a browser; returning true reports each as opened.
class OffersAndSharingTest : public PromotionFixture {
 protected:
  void SetUp() override {
    PromotionFixture::SetUp();
    eng::Device::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    spawnAdManager({{"PopUpDelayTime", 1.5}});
  }
  // Read from the store and not from memory, so a payment counts only once it is saved.
  int coins() { return store->getInt(game::Menupage::Totalcashavailable); }
  std::vector<std::string> opened;
};

}  // namespace

// Level 4 is in both lists, and the stored flags decide the offer: the rating first, the share
// once IsRated is set, and nothing once IsFBShared is set too.
TEST_F(OffersAndSharingTest, ALevelInBothListsOffersOnlyTheRatingAndTheShareComesOnceRated) {
  ads().RatingPopInLevels = {2, 4};
  ads().SharingPopInLevels = {4, 6};
  ads().RunActions(PageType::LC, 4, 0);
  // The flag is up as soon as the offer is decided; the pop-up itself follows after the delay, so
  // not at 1.4 s but by 1.6 s.
  EXPECT_TRUE(ads().isPopUpOpened);
  seconds(1.4);
  EXPECT_EQ(count("ShowRatePopUp skipped"), 0);
  seconds(0.2);
  EXPECT_EQ(count("ShowRatePopUp skipped"), 1);
  EXPECT_EQ(count("ShowSharePopUp skipped"), 0);

  store->setString("IsRated", "true");
  ads().RunActions(PageType::LC, 4, 0);
  seconds(1.6);
  EXPECT_EQ(count("ShowSharePopUp skipped"), 1);

  store->setString("IsFBShared", "true");
  ads().RunActions(PageType::LC, 4, 0);
  EXPECT_FALSE(ads().isPopUpOpened);
  ads().RunActions(PageType::LC, 3, 0);  // in neither list
  EXPECT_FALSE(ads().isPopUpOpened);
}

// The level is in the rating list, so only the missing connection can hold the offer back. The
// wait of 2 s is longer than the 1.5 s delay, so a late pop-up would be seen.
TEST_F(OffersAndSharingTest, OfflineNothingIsOffered) {
  eng::Device::forceReachability(eng::NetworkReachability::None);
  ads().RatingPopInLevels = {1};
  EXPECT_FALSE(ads().CheckAndDisplayPopUp(1));
  seconds(2);
  EXPECT_EQ(count("ShowRatePopUp"), 0);
}

// The third argument is the score. With 0 only the achievements are asked for; with 2350 the score
// is posted as well.
TEST_F(OffersAndSharingTest, LevelCompleteAsksForTheAchievementsAndPostsOnlyAScore) {
  ads().RunActions(PageType::LC, 6, 0);
  EXPECT_EQ(count("Check_UnlockAchievement 6 skipped"), 1);
  EXPECT_EQ(count("SubmitScoreToLB"), 0);
  ads().RunActions(PageType::LC, 7, 2350);
  EXPECT_EQ(count("SubmitScoreToLB 2350 skipped"), 1);
}

// Runs the same steps for the four services through member pointers. Each has its own key, so
// having followed one does not use up the reward of another.
TEST_F(OffersAndSharingTest, FollowingOpensThePageAndPaysOncePerServiceWithItsKey) {
  struct Case {
    void (game::AdManager::*follow)(int);
    const char* usedKey;
  };
  const Case cases[] = {{&game::AdManager::FBLike, "FacebookUsed"},
                        {&game::AdManager::YoutubeSubscribe, "YoutubeUsed"},
                        {&game::AdManager::TwitterFollow, "TwitterUsed"},
                        {&game::AdManager::InstagramFollow, "InstagramUsed"}};
  // Grows by 40 inside the check below, so the expected coins are 40, 80, 120 and 160 as the
  // services take their turn.
  int paid = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usedKey);
    opened.clear();
    (ads().*c.follow)(40);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
    // The key and the coins are saved together at the follow; only the pop-up waits.
    EXPECT_EQ(store->getString(c.usedKey), "true");
    EXPECT_EQ(coins(), paid += 40);
    (ads().*c.follow)(40);  // followed again: the page opens, nothing more is paid
    EXPECT_EQ(opened.size(), 2u);
    // Waits past the delayed pop-up, which must not pay a second time.
    seconds(2.1);
    EXPECT_EQ(coins(), paid);
  }
  // Makes the service count as not followed again, so the call below takes the first-time path
  // with a reward of 0.
  store->setString("FacebookUsed", "false");
  ads().FBLike(0);  // no reward: the key only
  EXPECT_EQ(store->getString("FacebookUsed"), "true");
  EXPECT_EQ(coins(), paid);
}

// The scripted activity records each call with its arguments. Of the four calls only the first
// share pays; the later ones still hand over the link or open the sheet, and the coins stay at 25.
TEST_F(OffersAndSharingTest, SharingHandsOverTheShareLinkAndPaysItsCoinsOnce) {
  auto& activity = testing_support::ScriptedPlatformActivity::installIn(world());
  ads().ShareUrl = "https://example.org/wingsuit";
  ads().FacebookShare(25);
  using Call = testing_support::ScriptedPlatformActivity::Call;
  EXPECT_EQ(activity.calls, (std::vector<Call>{{"FBShare", {"https://example.org/wingsuit"}}}));
  EXPECT_EQ(store->getString("IsFBShared"), "true");
  EXPECT_EQ(coins(), 25);
  ads().FacebookShare(25);  // shared before: the link goes out, no coins
  ads().FacebookShare(0);
  ads().ShareIT();  // the platform's share sheet: the kind of reward, no link, no coins
  EXPECT_EQ(activity.calls.size(), 4u);
  EXPECT_EQ(activity.calls.back(), (Call{"shareIt", {"2"}}));
  seconds(3);
  EXPECT_EQ(coins(), 25);
}

// Starts from a new world so that the desktop's own activity is used and the link is a scene value
// from the start. ShareIT shows the link handed over at set-up, while FacebookShare passes the
// current ShareUrl, which is why changing it later shows in the panel.
TEST_F(OffersAndSharingTest, OnADesktopBothShareActionsOpenTheSharePanelWithTheirLink) {
  makeWorld(defaultOptions());
  spawnAdManager({{"ShareUrl", "https://example.org/game"}});
  auto& panel = world().system<eng::PlatformServices>()->desktop()->sharePanel();
  ads().ShareIT();
  EXPECT_EQ(panel.link(), "https://example.org/game");  // given to the activity at set-up
  // Closed in between, so the second check reads the panel as the second action opens it.
  panel.close();
  ads().ShareUrl = "https://example.org/other";
  ads().FacebookShare(0);
  EXPECT_EQ(panel.link(), "https://example.org/other");
}

TEST_F(OffersAndSharingTest, AToastAndThePushSceneAreAskedFor) {
  ads().ShowToast("Video not ready to display");
  EXPECT_EQ(count("----------- callToShowToastMsg"), 1);
  auto* desktop = world().system<eng::PlatformServices>()->desktop();
  EXPECT_EQ(desktop->toasts().showing(), "Video not ready to display");
  // The push scene is not part of the build, so asking for it ends in a logged message.
  ads().GoToPush();
  EXPECT_EQ(count("scene 'PushController' is not in the build list"), 1);
}

// Sets no fields for the links, so these are the defaults. The file prefix shows that the
// configuration comes from disk unless a test names a server.
TEST_F(OffersAndSharingTest, TheShareLinkDefaultsToTheGamesStorePageAndTheConfigurationToTheShippedFiles) {
  EXPECT_EQ(ads().ShareUrl, "https://play.google.com/store/apps/details?id=" + eng::Device::applicationId());
  EXPECT_EQ(ads().AllCommonUrl.rfind("file://", 0), 0u);
  EXPECT_NE(ads().AllCommonUrl.find("/ads2018/allcomman.xml"), std::string::npos);
  EXPECT_NE(ads().MenuAdUrl.find("/ads2018/Simulation.xml"), std::string::npos);
}

namespace {

// Kept apart from the class above because it needs the game's real content and spawns its own
// root.
class MenuButtonsTest : public PromotionFixture {};

}  // namespace

// The root is spawned before the menu scene loads, so the buttons find the promotion services. The
// first two taps end in a skipped line naming the absent controller, which proves that the button
// reached the service call.
TEST_F(MenuButtonsTest, TheMenusLeaderboardAndAchievementsButtonsGoThroughThePromotionServices) {
  eng::WorldOptions o = defaultOptions();
  o.contentDir = WS_CONTENT_DIR;
  makeWorld(o);
  game::Menupage::Initializedatanow();
  spawnAdManager();
  ASSERT_TRUE(world().loadSceneNow("Menu")) << world().lastLoadError();
  frames(1, 0);
  seconds(2.5);  // the main menu has slid in
  // Presses and releases at the element's centre with a frame after each, so the tap takes the
  // input system's pointer path and is not a direct call to the button.
  auto tap = [this](const std::string& path) {
    auto c = object(path).getComponent<eng::RectTransform>()->screenCorners();
    eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
    auto* input = world().system<eng::InputSystem>();
    input->injectPointer({eng::PointerPhase::Down, -1, mid});
    frames(1);
    input->injectPointer({eng::PointerPhase::Up, -1, mid});
    frames(1);
  };
  tap("Canvas/Menu page/Lower half/Leaderboard button");
  EXPECT_EQ(count("ShowLeaderBoards skipped: no PlayServicesController"), 1);
  tap("Canvas/Menu page/Lower half/Achievements button");
  EXPECT_EQ(count("ShowAchievements skipped: no PlayServicesController"), 1);
  std::vector<std::string> opened;
  eng::Device::setUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // No configuration is read here, so the link is set by hand.
  ads().MgLink = "https://games.example.com/more";
  tap("Canvas/Menu page/Lower half/More games button");  // on a desktop: the browser
  EXPECT_EQ(opened, std::vector<std::string>{"https://games.example.com/more"});
}
