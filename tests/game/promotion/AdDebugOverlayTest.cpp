// The advert debug overlay of the start scene: its key shows and hides it, and it reports
// each network's state, both rotation indexes, the pacing due time and the adapter's flags.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/promotion/AdAdapterFixture.h"
#include "game/promotion/AdDebugOverlay.h"
#include "game/promotion/AdManager.h"

using game::AdDebugOverlay;

namespace {

class AdDebugOverlayTest : public testing_support::AdAdapterFixture {
 protected:
  // Down and up each get a frame of their own, so the press is seen by an update and the next
  // press of the same key counts as a new one.
  void press(eng::Key k) {
    auto& input = *world().system<eng::InputSystem>();
    input.injectKey(k, true);
    frames(1);
    input.injectKey(k, false);
    frames(1);
  }
  eng::GameObject& panel() { return object("Promotion canvas/Ad debug overlay/Panel"); }
};

}  // namespace

TEST_F(AdDebugOverlayTest, ItsKeyShowsAndHidesTheReport) {
  eng::WorldOptions o = defaultOptions();
  o.contentDir = WS_CONTENT_DIR;
  makeWorld(o);
  // Done before the scene loads, because the adapters start with it and the ready states expected
  // below depend on instant answers.
  adtest::makeInstant(ads());
  ASSERT_TRUE(world().loadSceneNow("Start"));
  frames(2);
  ASSERT_FALSE(panel().activeSelf());
  press(eng::Key::B);  // a key of the game's own
  EXPECT_FALSE(panel().activeSelf());
  press(AdDebugOverlay::kDefaultKey);
  ASSERT_TRUE(panel().activeSelf());
  // Copied once, so that all parts are looked for in the same report. The expected text for
  // network 2 stops before its video state, which leaves that state open.
  std::string text = panel().transform().find("Lines")->gameObject().getComponent<eng::Text>()->text;
  // The start-up flow moves the states on; each part of the report is there.
  for (const char* part : {"Network 1: interstitial empty, video ready", "Network 2: interstitial none, video ",
                           "Network 3: supported, interstitial ready yes, video ready yes",
                           "Rotation: interstitial index 0, video index 0", "Pacing: next interstitial at ",
                           "AdController: IsRewardVideoRequested no"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  press(AdDebugOverlay::kDefaultKey);
  EXPECT_FALSE(panel().activeSelf());
}

// Needs neither the start scene nor a key press: the overlay is spawned on a bare object and its
// report is called directly.
TEST_F(AdDebugOverlayTest, ItReadsTheRotationAndPacingFromAdManager) {
  start();
  spawn(R"({"objects":[{"name":"AdManager","components":[{"type":"AdManager"}]},
    {"name":"Overlay","components":[{"type":"AdDebugOverlay"}]}]})");
  frames(1);
  // The values are set after the frame in which the objects start, so that start-up cannot
  // overwrite them. The two indexes differ, so a report that swapped them would fail; the due time
  // is 10 + 90 = 100 s.
  auto& m = *game::AdManager::instance;
  m.AdIndexAtRAdsList = 2;
  m.AdIndexAtVideoRAdsList = 0;
  m.LastAdShownTime = 10;
  m.AdDelay = 90;
  adapter().IsEnableUnityReward = true;
  std::string text = object("Overlay").getComponent<AdDebugOverlay>()->report();
  EXPECT_NE(text.find("Rotation: interstitial index 2, video index 0"), std::string::npos) << text;
  EXPECT_NE(text.find("Pacing: next interstitial at 100.0 s"), std::string::npos) << text;
  EXPECT_NE(text.find("IsEnableUnityReward yes"), std::string::npos) << text;
}

TEST(AdDebugOverlayKey, ASettingNamesTheKeyButNeverOneOfTheGamesOwn) {
  testing_support::LogCapture log;
  // Null means that no key is named, which gives the default without an error.
  EXPECT_EQ(AdDebugOverlay::keyFromSetting(nullptr), AdDebugOverlay::kDefaultKey);
  EXPECT_EQ(AdDebugOverlay::keyFromSetting("F7"), eng::Key::F7);
  for (const char* refused : {"B", "Space", "LeftCtrl", "Escape", "NoSuchKey"})
    EXPECT_EQ(AdDebugOverlay::keyFromSetting(refused), AdDebugOverlay::kDefaultKey) << refused;
  // One error for each of the five refused names; null and F7 add none.
  EXPECT_EQ(log.errors().size(), 5u);
}
