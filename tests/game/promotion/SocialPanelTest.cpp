// The social follow panel over the menu, opened by the main menu's FOLLOW US button and closed
// by its own button or the back key: one service offered per opening, in turn, skipping the
// services already followed, whatever was stored; a follow offers the next service at once;
// once all four were followed nothing is offered. The settings page's follow and share
// buttons reach the same operations, and each service pays once, whichever button it was.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/services/DesktopPlatformActivity.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/Menupage.h"
#include "game/promotion/PromotionCanvasPiece.h"
#include "game/promotion/PromotionFixture.h"
#include "game/promotion/SocialBtnsController.h"

using game::SocialBtnsController;

namespace {

const std::string kPanel = "Promotion canvas/Social panel";
const std::string kBox = kPanel + "/Box/";
const std::string kFollowUs = "Canvas/Menu page/Upper half/Follow us button";
const char* const kServiceButtons[] = {"Facebook button", "Youtube button", "Twitter button", "Instagram button"};
const char* const kUsedKeys[] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};
constexpr int kNone = -1;

class SocialPanelTest : public testing_support::PromotionFixture {
 protected:
  void SetUp() override {
    PromotionFixture::SetUp();
    eng::Device::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The menu of a run that came through the start scene: the promotion root and the panel
  // kept from it, the main menu slid in.
  void openMenu() {
    eng::WorldOptions o = defaultOptions();
    o.contentDir = WS_CONTENT_DIR;
    makeWorld(o);
    game::Menupage::Initializedatanow();
    spawnAdManager();
    spawn(testing_support::promotionCanvasPiece("Social panel"));
    ASSERT_TRUE(world().loadSceneNow("Menu")) << world().lastLoadError();
    frames(1, 0);
    seconds(2.5);
  }
  void tap(const std::string& path) {
    auto c = object(path).getComponent<eng::RectTransform>()->screenCorners();
    eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
    input().injectPointer({eng::PointerPhase::Down, -1, mid});
    frames(1);
    input().injectPointer({eng::PointerPhase::Up, -1, mid});
    frames(1);
  }
  void press(eng::Key k) {
    input().injectKey(k, true);
    frames(1);
    input().injectKey(k, false);
    frames(1);
  }
  // The FOLLOW US button, then the time the panel takes to drop in (on the real clock).
  void openPanel() {
    tap(kFollowUs);
    seconds(0.6);
  }
  eng::InputSystem& input() { return *world().system<eng::InputSystem>(); }
  bool panelShown() { return object(kPanel).activeInHierarchy(); }
  // The one service button showing; kNone when none, -2 when more than one.
  int offered() {
    int found = kNone;
    for (int s = 0; s < 4; ++s) {
      if (!object(kBox + kServiceButtons[s]).activeSelf()) continue;
      if (found != kNone) return -2;
      found = s;
    }
    return found;
  }
  void markUsed(const std::set<int>& services) {
    for (int s = 0; s < 4; ++s) store->setString(kUsedKeys[s], services.count(s) ? "true" : "false");
  }
  int storedType() { return store->getInt("ScocialBtnType", INT_MIN); }
  std::vector<std::string> opened;
};

}  // namespace

TEST_F(SocialPanelTest, EachOpeningOffersTheStoredServiceOrTheNextOneNotFollowed) {
  struct Case {
    std::optional<int> stored;
    std::set<int> used;
    int offered;
    int storedAfter;
  };
  const Case cases[] = {
      {std::nullopt, {}, 0, 1},
      {0, {0}, 1, 2},         // Facebook followed: YouTube, and 2 is stored after it
      {3, {}, 3, 4},          // Instagram, then 4 (not wrapped when stored)
      {4, {}, 0, 1},          // 4 wraps to Facebook at the next opening
      {4, {0, 1}, 2, 3},
      {2, {2, 3}, 0, 1},      // past Instagram to the start
      {1, {0, 2, 3}, 1, 2},
      {1, {1, 2, 3}, 0, 1},
      {-3, {}, 0, 1},         // outside 0..3: read as Facebook at once
      {INT_MAX, {}, 0, 1},
      {INT_MIN, {1}, 0, 1},
      {INT_MIN, {0}, 1, 2},
      {2, {0, 1, 2, 3}, kNone, 2},  // all followed: nothing offered, nothing stored
  };
  openMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << (c.stored ? std::to_string(*c.stored) : "none")
                                    << ", used " << c.used.size());
    if (c.stored) store->setInt("ScocialBtnType", *c.stored);
    else store->setString("ScocialBtnType", "");  // not a whole number: read as absent
    markUsed(c.used);
    openPanel();
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(offered(), c.offered);
    EXPECT_EQ(storedType(), c.offered == kNone ? *c.stored : c.storedAfter);
    EXPECT_EQ(SocialBtnsController::instance->IsFoundPossibility, c.offered != kNone);
    tap(kBox + "Close button");
    EXPECT_FALSE(panelShown());
  }
}

TEST_F(SocialPanelTest, OpeningsRotateOneServiceAtATimeAndShowTheCoinsOfEach) {
  openMenu();
  for (int expected : {0, 1, 2, 3, 0, 1}) {
    SCOPED_TRACE(expected);
    openPanel();
    EXPECT_EQ(offered(), expected);
    const std::string coins = kBox + kServiceButtons[expected] + "/Reward/Coins";
    EXPECT_EQ(object(coins).getComponent<eng::Text>()->text, "100");
    tap(kBox + "Close button");
  }
  EXPECT_TRUE(opened.empty()) << "opening and closing follows nothing";
}

TEST_F(SocialPanelTest, EachFollowOpensItsPageAndOffersTheNextUntilAllAreFollowed) {
  openMenu();
  store->setInt("ScocialBtnType", 2);
  openPanel();
  const std::vector<std::pair<int, const char*>> follows = {
      {2, "https://twitter.com/"}, {3, "https://www.instagram.com/"}, {0, "https://www.facebook.com/"},
      {1, "https://www.youtube.com/"}};
  for (const auto& [service, page] : follows) {
    SCOPED_TRACE(service);
    ASSERT_EQ(offered(), service);
    opened.clear();
    tap(kBox + kServiceButtons[service]);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind(page, 0), 0u) << opened[0];
    EXPECT_EQ(store->getString(kUsedKeys[service]), "true");
    EXPECT_TRUE(panelShown()) << "the panel stays for the next service";
  }
  EXPECT_EQ(offered(), kNone);
  EXPECT_TRUE(object(kBox + "Thanks").activeInHierarchy());
  tap(kBox + "Close button");
  openPanel();
  EXPECT_EQ(offered(), kNone);
}

TEST_F(SocialPanelTest, WhileShownThePanelHoldsThePagesKeysAndTheBackKeyClosesIt) {
  openMenu();
  EXPECT_FALSE(input().pageKeysHeld());
  openPanel();
  ASSERT_TRUE(panelShown());
  EXPECT_TRUE(input().pageKeysHeld());
  press(eng::Key::Escape);
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(input().pageKeysHeld());
  EXPECT_TRUE(object("Canvas/Menu page/Lower half").activeInHierarchy()) << "the menu stays";
  EXPECT_EQ(offered(), 0) << "closing chooses nothing";
  EXPECT_EQ(storedType(), 1);
}

TEST_F(SocialPanelTest, TheSettingsPagesFollowAndShareButtonsReachTheirOperations) {
  openMenu();
  tap("Canvas/Menu page/Lower half/Settings button");
  seconds(1);
  const std::string row = "Canvas/Settings page/Panel/Follow row/";
  struct Case {
    const char* button;
    const char* logLine;
    const char* page;  // empty: nothing is opened
    const char* usedKey;
  };
  const Case cases[] = {
      {"Facebook button", "----- FBLikeHandler click RewardCoins=100", "https://www.facebook.com/", "FacebookUsed"},
      {"Youtube button", "----- YoutubeSubscribeHandler click RewardCoins=100", "https://www.youtube.com/",
       "YoutubeUsed"},
      {"Twitter button", "----- TwitterFollowHandler click RewardCoins=100", "https://twitter.com/", "TwitterUsed"},
      {"Instagram button", "----- InstagramFollowHandler click RewardCoins=100", "https://www.instagram.com/",
       "InstagramUsed"},
      {"Share button", "----- FBShareHandler click RewardCoins=100", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    opened.clear();
    log.clear();
    tap(row + c.button);
    EXPECT_TRUE(log.contains(c.logLine));
    if (*c.page) {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0].rfind(c.page, 0), 0u) << opened[0];
      EXPECT_EQ(store->getString(c.usedKey), "true");
    } else {
      auto& share = world().system<eng::PlatformServices>()->desktop()->sharePanel();
      EXPECT_TRUE(share.showing()) << "the share goes to the platform's share";
      EXPECT_EQ(share.link(), game::AdManager::instance->ShareUrl);
    }
  }
}

TEST_F(SocialPanelTest, EachServiceAndTheSharePayTheirButtonsCoinsOnceWhicheverButtonIsUsed) {
  openMenu();
  const int start = store->getInt("Totalcashavailable");
  const std::string row = "Canvas/Settings page/Panel/Follow row/";
  openPanel();
  tap(kBox + std::string("Facebook button"));
  EXPECT_EQ(store->getInt("Totalcashavailable"), start + 100);
  tap(kBox + std::string("Close button"));
  tap("Canvas/Menu page/Lower half/Settings button");
  seconds(1);
  const std::pair<const char*, int> taps[] = {
      {"Facebook button", 100},  // followed from the panel already
      {"Youtube button", 200}, {"Youtube button", 200}, {"Share button", 300}, {"Share button", 300},
  };
  for (const auto& [button, paid] : taps) {
    SCOPED_TRACE(button);
    tap(row + button);
    EXPECT_EQ(store->getInt("Totalcashavailable"), start + paid);
  }
  EXPECT_EQ(store->getString("IsFBShared"), "true");
}
