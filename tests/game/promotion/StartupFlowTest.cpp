// From the start scene to the menu with the promotion services: the welcome-gift key, the
// session count, the loading line, the menu opened once by the first request of the run.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OverlayOrder.h"
#include "game/frontend/Menupage.h"
#include "game/promotion/MenuSceneRequest.h"
#include "game/promotion/PromotionFixture.h"

using testing_support::PromotionFixture;

namespace {

class StartupFlowTest : public PromotionFixture {
 protected:
  void SetUp() override {
    PromotionFixture::SetUp();
    store = std::make_shared<eng::MemoryStore>();  // a first launch: nothing written yet
    eng::Store::install(store);
    game::MenuSceneRequest::reset();
    eng::Device::forceReachability(eng::NetworkReachability::None);
  }
  void loadStart() {
    eng::WorldOptions o = defaultOptions();
    o.contentDir = WS_CONTENT_DIR;
    makeWorld(o);
    ASSERT_TRUE(world().loadSceneNow("Start")) << world().lastLoadError();
    frames(1, 0);  // starts
  }
  bool loadingShown() { return object("Promotion canvas/Loading").activeSelf(); }
  std::string scene() { return world().activeSceneName(); }
  int menuOpenings() { return count("-------- CallToOpenMenuScene"); }
};

}  // namespace

TEST_F(StartupFlowTest, TheFirstRunGivesTheGiftAndOpensTheMenuOnceEightSecondsAfterItIsClaimed) {
  const std::string gift = "Pop-up canvas/Welcome gift pop-up";
  loadStart();
  ASSERT_TRUE(game::AdManager::instance);
  EXPECT_EQ(ads().gameObject().name(), "AdManager");
  EXPECT_EQ(store->getString("IsGotWelcomeGift"), "true");
  EXPECT_EQ(ads().SessionCount, 0);
  EXPECT_EQ(store->getInt("SessionCount"), 1);
  EXPECT_EQ(count("------Give welcome gift"), 1);
  EXPECT_EQ(count("----------- welcomegift open"), 1);
  EXPECT_TRUE(object(gift).activeSelf());
  EXPECT_EQ(count("------OpenMenuScene"), 0);
  EXPECT_FALSE(loadingShown());
  // The menu does not load under the gift, however long it waits; a house advert arriving
  // meanwhile does not open it either.
  seconds(12);
  ads().menuAdImg = std::make_shared<eng::PixelImage>();
  ads().OpenMenuScene(0, true);
  frames(2);
  EXPECT_EQ(scene(), "Start");
  ads().menuAdImg.reset();
  const int loadsSeen = count("----- OnSceneLoaded mode=Single");

  tap(gift + "/PopUp/ClaimBtn");
  EXPECT_EQ(store->getInt("Totalcashavailable"), 1000 + ads().WelcomeGiftReward);
  EXPECT_FALSE(object(gift).activeSelf());
  EXPECT_FALSE(object("Pop-up canvas/Coins added pop-up").activeSelf());
  EXPECT_EQ(count("------OpenMenuScene"), 1);
  EXPECT_TRUE(loadingShown());
  seconds(7.9);
  EXPECT_EQ(scene(), "Start");
  seconds(0.2);
  ASSERT_EQ(scene(), "Menu");
  EXPECT_EQ(count("-------- CallToOpenMenuScene IsFromXml=False"), 1);
  EXPECT_EQ(count("----- OnSceneLoaded mode=Single"), loadsSeen + 1);
  EXPECT_TRUE(ads().IsMenuLoaded);
  EXPECT_FALSE(loadingShown());
  EXPECT_TRUE(game::Menupage::Obj);

  // A house advert arriving now asks again: the menu stays as it is.
  ads().OpenMenuScene(0, true);
  seconds(10);
  EXPECT_EQ(menuOpenings(), 1);
  EXPECT_EQ(count("----- OnSceneLoaded"), loadsSeen + 1);
}

TEST_F(StartupFlowTest, ASecondRunHasNoGiftAndCountsOnFromTheSavedSessions) {
  store->setString("IsGotWelcomeGift", "true");
  store->setInt("SessionCount", 1);
  loadStart();
  EXPECT_EQ(count("------Give welcome gift"), 0);
  EXPECT_EQ(ads().SessionCount, 1);
  EXPECT_EQ(store->getInt("SessionCount"), 2);
  seconds(8.1);
  EXPECT_EQ(scene(), "Menu");
  EXPECT_EQ(menuOpenings(), 1);
}

TEST_F(StartupFlowTest, TheHouseAdvertOpensTheMenuEarlyAndTheFallbackLaterLeavesALevelAlone) {
  store->setString("IsGotWelcomeGift", "true");
  loadStart();
  seconds(3);
  ads().OpenMenuScene(0, true);  // as the configuration reader does once the picture is in
  frames(2);
  ASSERT_EQ(scene(), "Menu");
  EXPECT_EQ(count("-------- CallToOpenMenuScene IsFromXml=True"), 1);
  world().loadScene("Level1_1");  // the player is quick
  frames(2);
  ASSERT_EQ(scene(), "Level1_1");
  seconds(6);  // past the 8 s fallback
  EXPECT_EQ(scene(), "Level1_1");
  EXPECT_EQ(menuOpenings(), 1);
}

TEST_F(StartupFlowTest, WithoutThePromotionServicesTheStartScriptOpensTheMenuAfterOneAndAHalfSeconds) {
  loadStart();
  world().destroy(object("AdManager"));
  frames(1, 0);
  ASSERT_FALSE(game::AdManager::instance);
  seconds(1.45);
  EXPECT_EQ(scene(), "Start");
  seconds(0.1);  // due at 1.5 s; the background load takes effect a frame later
  EXPECT_EQ(scene(), "Menu");
  EXPECT_TRUE(game::MenuSceneRequest::claimed());
  EXPECT_EQ(menuOpenings(), 0);
}

TEST_F(StartupFlowTest, ThePromotionObjectsOutliveTheStartSceneAndDrawAboveEveryScene) {
  store->setString("IsGotWelcomeGift", "true");
  loadStart();
  seconds(8.1);
  ASSERT_EQ(scene(), "Menu");
  eng::GameObject* canvas = world().findByPath("Promotion canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(world().findByPath("AdManager"), nullptr);
  EXPECT_EQ(world().findByPath("Premenu"), nullptr);
  world().loadScene("Level2_1");
  frames(2);
  EXPECT_EQ(world().findByPath("Promotion canvas"), canvas);
  EXPECT_TRUE(game::AdManager::instance);
  eng::GameObject* popUps = world().findByPath("Pop-up canvas");
  ASSERT_NE(popUps, nullptr);
  int highest = 0;
  for (eng::GameObject* root : world().roots())
    if (auto* c = root->getComponent<eng::Canvas>(); c && root != canvas && root != popUps)
      highest = std::max(highest, c->sortOrder);
  EXPECT_GT(canvas->getComponent<eng::Canvas>()->sortOrder, highest);
  // The pop-ups cover the advert panel and the toasts; the generator writes the engine's number.
  EXPECT_EQ(popUps->getComponent<eng::Canvas>()->sortOrder, eng::OverlayOrder::kPopUps);
}
