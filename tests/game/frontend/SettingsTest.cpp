// Settings, menu sound and the coin display.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/Checkcash.h"
#include "game/frontend/MenuFixture.h"

using game::Soundmanager;
using testing_support::MenuFixture;

namespace {

// Calls the page objects' methods directly instead of tapping, then checks sound channels, sprites
// and positions.
class SettingsTest : public MenuFixture {
 protected:
  void openSettings() {
    openMenu();
    menu().Settingsopen();
    seconds(0.7);
  }
  // True if all channels have the state `m`. allMuted(false) therefore means that no channel is
  // muted, which is stricter than !allMuted(true).
  bool allMuted(bool m) {
    for (auto& ch : sound()._thissource)
      if (ch->mute() != m) return false;
    return true;
  }
  std::string muteSprite() { return settings()._Mutebutton->sprite.path; }
};

}  // namespace

TEST_F(SettingsTest, TheMenuPlaysItsMusicAndTheCharactersLoop) {
  loadMenu();
  EXPECT_EQ(playing("menu_music"), 1);
  EXPECT_EQ(playing("menu_character"), 1);
  EXPECT_TRUE(allMuted(false));
}

TEST_F(SettingsTest, MutingIsSilentAndUnmutingClicksOnce) {
  openSettings();
  // Gives sounds started while opening the page time to end, so that they do not count among the
  // clicks below.
  seconds(0.5);
  EXPECT_EQ(muteSprite(), "textures/menu/sound_on.png");
  settings().Mutefunction();
  EXPECT_TRUE(Soundmanager::Ismute);
  EXPECT_TRUE(allMuted(true));
  EXPECT_EQ(playing("click"), 0);
  EXPECT_EQ(muteSprite(), "textures/menu/sound_off.png");
  settings().Mutefunction();
  EXPECT_FALSE(Soundmanager::Ismute);
  EXPECT_TRUE(allMuted(false));
  EXPECT_EQ(playing("click"), 1);
  EXPECT_EQ(muteSprite(), "textures/menu/sound_on.png");
}

TEST_F(SettingsTest, TheMuteFlagOutlivesTheMenuScene) {
  openSettings();
  settings().Mutefunction();
  // Loading the scene anew does not reset the static Ismute, and the new scene's channels must
  // take their state from it.
  loadMenu();  // back from a level, say
  EXPECT_TRUE(allMuted(true));
}

TEST_F(SettingsTest, TheSettingsPageSlidesInAfterAQuarterSecondAndGoesAfterTheBackButton) {
  openMenu();
  menu().Settingsopen();
  float hidden = localX("Canvas/Settings page");
  EXPECT_FLOAT_EQ(hidden, -1500);
  // Stops just short of the 0.25 s delay, so the page must not have moved yet; 0.64 s after
  // opening it must be in place.
  seconds(0.24);
  EXPECT_FLOAT_EQ(localX("Canvas/Settings page"), -1500);
  seconds(0.4);
  EXPECT_FLOAT_EQ(localX("Canvas/Settings page"), 0);
  settings().Openmenu();
  // The checks at 0.14 s and 0.17 s bracket the moment when the page is switched off.
  seconds(0.14);
  EXPECT_TRUE(shown("Canvas/Settings page"));
  seconds(0.03);
  EXPECT_FALSE(shown("Canvas/Settings page"));
}

TEST_F(SettingsTest, TheMenuMusicIsHalvedOnTheLevelPageAndFullOnTheMainMenu) {
  openMenu();
  menu().Levelsopen();
  // Checked without advancing time: the volume changes within the call, not along with the slide.
  EXPECT_FLOAT_EQ(sound()._thissource[0]->volume(), 0.5f);
  seconds(0.7);
  levels().Showmenupage();
  EXPECT_FLOAT_EQ(sound()._thissource[0]->volume(), 1);
}

TEST_F(SettingsTest, TheCoinDisplayIsRefreshedEachTimeItShows) {
  openMenu();
  auto* cash = object("Canvas/Menu page/Upper half/Coins").getComponent<game::Checkcash>();
  EXPECT_EQ(cash->_Cashtext->text, "1000");
  // Changes the stored coins while the display is already showing. Leaving the main menu and
  // coming back makes it show again and read 1000 + 250 = 1250.
  game::Menupage::Addcash(250);
  menu().Levelsopen();
  seconds(0.7);
  levels().Showmenupage();
  seconds(0.7);
  EXPECT_EQ(cash->_Cashtext->text, "1250");
}
