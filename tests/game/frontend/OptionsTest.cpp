// The player's options on the settings page, pressed as a player presses them: applied at once,
// kept in their own table beside the progress and across a reopen of the store; stored values
// that are out of range, of the wrong kind or unreadable never stop the game.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/frontend/KeyHints.h"
#include "game/frontend/MenuFixture.h"
#include "game/frontend/PlayerOptions.h"
#include "tests/engine/store/StoreTestSupport.h"

using game::PlayerOptions;
using testing_support::MenuFixture;

namespace {

const std::string kPanel = "Canvas/Settings page/Panel/";

// Options are set here by key and pointer input, then checked in up to three places: what the
// settings page shows, what the store's options table holds, and what the audio system plays.
class OptionsTest : public MenuFixture {
 protected:
  // The wait lets the settings page finish sliding in. The presses that follow are aimed at screen
  // positions, so the page has to be at rest first.
  void openSettings() {
    openMenu();
    press(eng::Key::S);
    seconds(0.7);
  }
  // Paths are relative to the settings panel, so a test names a control by its last part alone.
  std::string textOf(const std::string& path) { return object(kPanel + path).getComponent<eng::Text>()->text; }
  std::string caption(const std::string& button) { return textOf(button + "/Caption"); }
  float slider(const std::string& name) { return object(kPanel + name).getComponent<eng::Scrollbar>()->value(); }
  // A press on a slider's track at `place` along it (0 its left end, 1 its right end).
  void slide(const std::string& name, float place) {
    // Taken from corner c[0], c[3] lies along the track and c[1] across it. Adding half of the
    // crosswise edge puts the press on the track's middle line: a place of 0.5 lands at the centre
    // of the rectangle.
    auto c = object(kPanel + name).getComponent<eng::RectTransform>()->screenCorners();
    eng::Vec2 at = c[0] + (c[3] - c[0]) * place + (c[1] - c[0]) * 0.5f;
    input().injectPointer({eng::PointerPhase::Down, 0, at});
    // Press and release get a frame each, so the slider handles the press before the pointer is
    // lifted.
    frames(1);
    input().injectPointer({eng::PointerPhase::Up, 0, at});
    frames(1);
  }
  // Reads from the options table, not the default table that holds the progress. The store is a
  // parameter because the reopen test works on a store other than the fixture's.
  eng::StoreRead<int> stored(const char* key, eng::SettingsStore& s) { return s.readInt(PlayerOptions::table(), key); }
  int stored(const char* key) { return stored(key, *store).value; }
  eng::AudioSystem& audio() { return *world().system<eng::AudioSystem>(); }
  // Gives the gain of the first voice playing the clip, or -1 if there is none. A voice silenced
  // to 0 thus stays distinct from a clip that is not playing.
  float heard(const std::string& clipName) {
    for (const auto& v : audio().voices())
      if (v.clip == clipName) return v.gain;
    return -1;
  }
};

}  // namespace

TEST_F(OptionsTest, TogglesSwitchTheirOptionAndStoreItAtOnce) {
  openSettings();
  EXPECT_EQ(caption("Invert button"), "OFF");
  EXPECT_EQ(caption("Key hints button"), "ON");
  tap(kPanel + "Invert button");
  EXPECT_EQ(caption("Invert button"), "ON");
  EXPECT_TRUE(PlayerOptions::current().invertVertical);
  EXPECT_EQ(stored(PlayerOptions::kInvertVertical), 1);
  EXPECT_EQ(playing("click"), 1);
  tap(kPanel + "Key hints button");
  EXPECT_EQ(caption("Key hints button"), "OFF");
  EXPECT_EQ(stored(PlayerOptions::kKeyHints), 0);
  tap(kPanel + "Invert button");
  EXPECT_EQ(caption("Invert button"), "OFF");
  EXPECT_EQ(stored(PlayerOptions::kInvertVertical), 0);
  // The saved progress keeps its keys as they were; the options have their own table.
  EXPECT_FALSE(store->hasKey(PlayerOptions::kInvertVertical));
  // Without a table argument the store looks among the progress keys, so this and the check above
  // cover the other table.
  EXPECT_EQ(store->getInt("Totallevelsunlocked"), 1);
}

TEST_F(OptionsTest, SlidersSetTheSensitivityAndTheVolumesWhereTheyArePressed) {
  openSettings();
  EXPECT_EQ(textOf("Steering value"), "1.00X");
  // The track spans 0.50 to 2.00, so the default of 1.00 sits at (1.00 - 0.50) / (2.00 - 0.50) =
  // 1/3.
  EXPECT_FLOAT_EQ(slider("Steering slider"), 1.0f / 3);
  struct Case {
    const char* slider;
    float place;
    const char* shown;
    const char* key;
    int stored;
  };
  // Values are stored as whole hundredths: halfway along the steering track is 0.50 + 0.5 * 1.50 =
  // 1.25, stored as 125. The order matters, because the checks after the loop expect the last
  // steering row to be the one in force.
  const Case cases[] = {
      {"Steering slider", 0, "0.50X", PlayerOptions::kSteeringSensitivity, 50},
      {"Steering slider", 1, "2.00X", PlayerOptions::kSteeringSensitivity, 200},
      {"Steering slider", 0.5f, "1.25X", PlayerOptions::kSteeringSensitivity, 125},
      {"Music slider", 0, "0%", PlayerOptions::kMusicVolume, 0},
      {"Effects slider", 0.5f, "50%", PlayerOptions::kEffectsVolume, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slider << " at " << c.place);
    slide(c.slider, c.place);
    std::string value = c.slider;
    // Turns "Steering slider" into "Steering value", the name of the text beside it; 6 is the
    // length of "slider".
    value.replace(value.find("slider"), 6, "value");
    EXPECT_EQ(textOf(value), c.shown);
    EXPECT_EQ(stored(c.key), c.stored);
  }
  EXPECT_FLOAT_EQ(PlayerOptions::current().steeringSensitivity, 1.25f);
  // Heard at once: the menu music is silent, a click plays at half volume.
  EXPECT_FLOAT_EQ(audio().groupVolume(eng::AudioGroup::Music), 0);
  EXPECT_FLOAT_EQ(audio().groupVolume(eng::AudioGroup::Effects), 0.5f);
  // Voice gains are read a frame after the last change, once the audio system has had an update to
  // pass the group volumes on.
  frames(1);
  EXPECT_FLOAT_EQ(heard("menu_music"), 0);
  EXPECT_NEAR(heard("menu_character"), 0.5f, 1e-4);
}

TEST_F(OptionsTest, OptionsOutliveAReopenOfTheStoreAndTheProgressKeepsItsTable) {
  storetest::TempFolder folder;
  const std::string path = folder.file("settings.db");
  // From here the game uses the file, while the fixture's `store` still points at the memory
  // store. Checks must therefore go through the installed store.
  eng::Store::install(std::make_shared<eng::SqliteStore>(path));
  game::Menupage::Initializedatanow();
  openSettings();
  tap(kPanel + "Invert button");
  slide("Music slider", 0);
  slide("Steering slider", 1);
  // The test keeps no reference of its own to the first SqliteStore, so the second one below does
  // not share its in-memory state and has to get the values from the file.
  eng::Store::install(nullptr);  // the program ends

  eng::Store::install(std::make_shared<eng::SqliteStore>(path));
  openSettings();
  EXPECT_EQ(caption("Invert button"), "ON");
  EXPECT_EQ(textOf("Music value"), "0%");
  EXPECT_FLOAT_EQ(slider("Music slider"), 0);
  EXPECT_EQ(textOf("Steering value"), "2.00X");
  EXPECT_FLOAT_EQ(audio().groupVolume(eng::AudioGroup::Music), 0);  // applied when the menu starts
  // This reference is good until another store is installed, so the checks using it come before
  // the last line.
  auto& reopened = eng::Store::current();
  EXPECT_EQ(stored(PlayerOptions::kSteeringSensitivity, reopened).value, 200);
  EXPECT_EQ(reopened.getInt("Totallevelsunlocked"), 1);
  EXPECT_EQ(reopened.getInt("Totalcashavailable"), 1000);
  EXPECT_FALSE(reopened.hasKey(PlayerOptions::kMusicVolume));
  // Puts the fixture's memory store back while the temporary folder still exists, since `folder`
  // is destroyed on leaving the test.
  eng::Store::install(store);
}

// Covers both outcomes: a number out of range moves to the nearest limit (900 to 200, -40 to 0),
// while text or a failed read gives the default. For a toggle, a nonzero number such as 7 shows as
// ON.
TEST_F(OptionsTest, BadStoredOptionsAreClampedOrFallBackToTheirDefaultsAndLogged) {
  const auto& t = PlayerOptions::table();
  store->setInt(t, PlayerOptions::kSteeringSensitivity, 900);
  store->setInt(t, PlayerOptions::kInvertVertical, 7);
  store->setString(t, PlayerOptions::kMusicVolume, "loud");
  store->setInt(t, PlayerOptions::kEffectsVolume, -40);
  // The stored 0 would show as OFF, so the ON expected below can come from the default but not
  // from this value.
  store->setInt(t, PlayerOptions::kKeyHints, 0);
  store->failReadsWhere([](std::string_view key) { return key == PlayerOptions::kKeyHints; });
  openSettings();
  EXPECT_EQ(textOf("Steering value"), "2.00X");
  EXPECT_EQ(caption("Invert button"), "ON");
  EXPECT_EQ(textOf("Music value"), "100%");
  EXPECT_EQ(textOf("Effects value"), "0%");
  EXPECT_EQ(caption("Key hints button"), "ON");  // unreadable now: the default
  EXPECT_TRUE(log.contains("\"steeringSensitivity\" holds 900, outside 50..200: 200 is used"));
  EXPECT_TRUE(log.contains("\"musicVolume\" holds \"loud\", not a number"));
  EXPECT_TRUE(log.contains("\"keyHints\" cannot be read now"));
  store->failReadsWhere({});
  // A new choice replaces the bad value.
  slide("Music slider", 0.5f);
  // The key held the text "loud" until now; the press overwrites it with the number 50.
  EXPECT_EQ(stored(PlayerOptions::kMusicVolume), 50);
}

TEST_F(OptionsTest, TheShowKeysButtonShowsTheKeyHintsOverTheSettingsAndHHidesThem) {
  openSettings();
  auto* hints = object("Canvas/Key hints").getComponent<game::KeyHints>();
  EXPECT_FALSE(hints->shown());
  tap(kPanel + "Show keys button");
  EXPECT_TRUE(hints->shown());
  EXPECT_NE(hints->keysText->text.find("LEFT CTRL"), std::string::npos);
  EXPECT_NE(hints->actionsText->text.find("BACK TO SAVE POINT"), std::string::npos);
  press(eng::Key::H);
  EXPECT_FALSE(hints->shown());
  // With the hints already hidden by H, the same button that showed them above must now leave them
  // hidden.
  eng::Device::forceDesktop(false);  // a phone has no keys to hint at
  tap(kPanel + "Show keys button");
  EXPECT_FALSE(hints->shown());
}
