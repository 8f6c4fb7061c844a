// The key hints of the first level and the pause key they list.
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/flight/FlightKeys.h"
#include "game/frontend/KeyHints.h"
#include "game/frontend/PlayerOptions.h"

using namespace game;
using testing_support::LevelFixture;

namespace {

class KeyHintsTest : public LevelFixture {
 protected:
  // The forced device is static and outlives the fixture. Without this reset, later tests in the
  // same process would run on the device chosen here.
  void TearDown() override {
    eng::Device::forceDesktop(std::nullopt);
    LevelFixture::TearDown();
  }
  // Looks the overlay up anew on each call, because loading a level replaces the scene and an
  // older pointer would dangle. Gives null when the canvas or the overlay is absent, which is how
  // the second level is told apart.
  KeyHints* hints() {
    eng::GameObject* canvas = world().find("Key hints canvas");
    eng::Transform* overlay = canvas ? canvas->transform().find("Key hints") : nullptr;
    return overlay ? overlay->gameObject().getComponent<KeyHints>() : nullptr;
  }
};

}  // namespace

TEST_F(KeyHintsTest, TheFirstLevelListsTheKeysOnADesktopWhileTheOptionIsOn) {
  struct Case {
    bool desktop, option, shown;
  };
  // Either condition alone keeps the hints hidden. The overlay still exists in all three cases, so
  // hidden and absent are checked separately.
  for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    SCOPED_TRACE(testing::Message() << "desktop " << c.desktop << ", option " << c.option);
    // The device and the option are both set before the load, so that the overlay starts under
    // them.
    eng::Device::forceDesktop(c.desktop);
    PlayerOptions::setKeyHints(c.option);
    ASSERT_TRUE(loadLevel(1, "Level1_1"));
    ASSERT_NE(hints(), nullptr);
    EXPECT_EQ(hints()->shown(), c.shown);
  }
  ASSERT_TRUE(loadLevel(2, "Level2_1"));
  EXPECT_EQ(hints(), nullptr);  // only the first level has them
}

TEST_F(KeyHintsTest, TheyGoAfterTheirTimeAndHShowsOrHidesThem) {
  eng::Device::forceDesktop(true);
  ASSERT_TRUE(loadLevel(1, "Level1_1"));
  ASSERT_TRUE(hints()->shown());
  // Walks the key table itself, so an entry added there but not listed on the overlay fails here.
  for (const FlightKeys::Hint& h : FlightKeys::hints()) {
    EXPECT_NE(hints()->actionsText->text.find(h.action), std::string::npos) << h.action;
    EXPECT_NE(hints()->keysText->text.find(h.keys), std::string::npos) << h.keys;
  }
  // Checks half a second before the end of the showing time and then half a second after it.
  seconds(hints()->showSeconds - 0.5);
  EXPECT_TRUE(hints()->shown());
  seconds(1);
  EXPECT_FALSE(hints()->shown());
  pressKey(FlightKeys::kHints);
  EXPECT_TRUE(hints()->shown());
  seconds(hints()->showSeconds + 1);
  EXPECT_TRUE(hints()->shown());  // shown by the player: it stays until H again
  pressKey(FlightKeys::kHints);
  EXPECT_FALSE(hints()->shown());
}

TEST_F(KeyHintsTest, ThePauseKeyPausesInFlightAndResumes) {
  ASSERT_TRUE(loadLevel(1));
  pressKey(FlightKeys::kPause);  // before the controls show, nothing to pause
  // A pause accepted this early would put its panel over the intro.
  EXPECT_FALSE(shown(ui()._Pauseset));
  untilControls();
  pressKey(FlightKeys::kPause);
  EXPECT_TRUE(shown(ui()._Pauseset));
  EXPECT_EQ(world().time().timeScale, 0);
  pressKey(FlightKeys::kPause);
  EXPECT_FALSE(shown(ui()._Pauseset));
  EXPECT_EQ(world().time().timeScale, 1);
}

TEST(FlightKeysTable, EveryListedKeyIsAGameKeyTheAdvertOverlayMustNotTake) {
  // Escape is tested by its engine name beside the named flight keys. F9 below is the
  // counterexample, without which a check that accepts every key would pass.
  for (eng::Key k : {FlightKeys::kBoost, FlightKeys::kChute, FlightKeys::kSavePoint, FlightKeys::kPause,
                     FlightKeys::kHints, eng::Key::Escape})
    EXPECT_TRUE(FlightKeys::isGameKey(k)) << eng::keyName(k);
  EXPECT_FALSE(FlightKeys::isGameKey(eng::Key::F9));
}
