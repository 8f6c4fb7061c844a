// An advert in the middle of a flight: the game clock stands still under it with the time
// scale the level set, no focus pause reaches the level (no pause panel, the flight goes on
// after), and the adapter takes no focus loss either.
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/services/AdTestSupport.h"
#include "game/LevelFixture.h"
#include "game/promotion/AdController.h"

namespace {

class AdSuspensionTest : public testing_support::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    eng::Device::forceReachability(eng::NetworkReachability::LocalNetwork);
    ASSERT_TRUE(loadLevel());
    adtest::makeInstant(*world().system<eng::AdServices>());
    spawn(R"({"objects":[{"name":"AdController","components":[{"type":"AdController"}]}]})");
    frames(1);
  }
  void TearDown() override {
    LevelFixture::TearDown();
    eng::Device::reset();
  }
};

}  // namespace

TEST_F(AdSuspensionTest, AnAdvertInFlightHoldsTheGameClockWithoutThePausePanel) {
  untilControls();
  auto& adapter = *game::AdController::instance;
  adapter.LoadIronSourceInterstitial();
  frames(1);
  adapter.ShowIronSourceInterstitial();
  frames(1);
  ASSERT_NE(world().findByPath("Advert"), nullptr);
  double gameTime = world().time().time;
  eng::Vec3 where = flyer().transform().position();
  seconds(3);
  EXPECT_EQ(world().time().time, gameTime);
  EXPECT_EQ(flyer().transform().position(), where);
  EXPECT_EQ(world().time().timeScale, 1);
  EXPECT_FALSE(world().focusPaused());
  EXPECT_FALSE(shown(ui()._Pauseset));
  EXPECT_FALSE(log.contains("OnApplicationPause"));

  ASSERT_TRUE(adtest::tapPanel(world(), "Close button"));
  seconds(1);
  EXPECT_GT(world().time().time, gameTime + 0.5);
  EXPECT_NE(flyer().transform().position(), where) << "the flight goes on";
  EXPECT_FALSE(shown(ui()._Pauseset));
  EXPECT_TRUE(shown(ui()._Controlset));
}
