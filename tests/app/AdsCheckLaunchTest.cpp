// --ads-check: the start scene runs its first frame (the promotion objects start and stay),
// then the ad networks' test page replaces it, and nothing of the start-up flow takes the
// tester to the menu afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Startup.h"
#include "engine/device/Device.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/promotion/AdController.h"
#include "game/promotion/AdsCheckSamplePage.h"
#include "game/promotion/AdsDisplayCheck.h"
#include "game/promotion/MenuSceneRequest.h"
#include "harness/WorldFixture.h"

namespace {

class AdsCheckLaunchTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto store = std::make_shared<eng::MemoryStore>();
    store->setString("IsGotWelcomeGift", "true");  // a second start: the menu would open after 8 s
    eng::Store::install(store);
    game::MenuSceneRequest::reset();
    eng::Device::forceReachability(eng::NetworkReachability::None);
  }
  void TearDown() override {
    WorldFixture::TearDown();
    eng::Store::install(nullptr);
    game::MenuSceneRequest::reset();
    eng::Device::reset();
  }
};

}  // namespace

TEST_F(AdsCheckLaunchTest, TheFlagOpensTheTestPageOverTheStartScene) {
  std::vector<std::string> args = {"wingsuit", "--headless", "--ads-check"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  app::AppOptions opts;
  std::string error;
  ASSERT_TRUE(app::parseOptions(static_cast<int>(argv.size()), argv.data(), opts, error)) << error;
  eng::WorldOptions o = app::worldOptions(opts, true);
  makeWorld(o);
  ASSERT_TRUE(world().loadSceneNow("Start"));
  app::queueAdsCheck(world(), opts);
  frames(1);
  EXPECT_EQ(world().activeSceneName(), game::AdsCheckSamplePage::kScene);
  EXPECT_TRUE(game::AdController::instance) << "the start scene's adapter came along";
  EXPECT_TRUE(game::AdsDisplayCheck::instance);
  seconds(12);
  EXPECT_EQ(world().activeSceneName(), game::AdsCheckSamplePage::kScene);
}
