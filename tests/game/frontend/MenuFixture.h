#pragma once
// The start and menu scenes loaded headless from the game's own content, with an in-memory
// store and the class-wide values of a fresh program. Taps go through the pointer path of the
// input system, keys through its key path.
#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/frontend/Levelselection.h"
#include "game/frontend/Menucamfollow.h"
#include "game/frontend/Menupage.h"
#include "game/frontend/Settingspage.h"
#include "game/frontend/Soundmanager.h"
#include "game/frontend/Upgradepage.h"
#include "harness/WorldFixture.h"

namespace testing_support {

class MenuFixture : public WorldFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  static void resetClassWideValues();

  // A fresh world on the game's content with `scene` loaded and its objects started.
  void load(const char* scene);
  void loadMenu() { load("Menu"); }
  // Loads the menu and runs until the main menu has slid in.
  void openMenu();
  // Loads the menu and opens the suit page through the level page (level `level` picked).
  void openSuits(int level = 1);

  game::Menupage& menu();
  game::Levelselection& levels();
  game::Upgradepage& suits();
  game::Settingspage& settings();
  game::Soundmanager& sound();
  eng::InputSystem& input();

  // A tap at the middle of the element at `path` (the mouse, or a finger from 0), then a frame.
  void tap(const std::string& path, int pointerId = -1);
  void press(eng::Key key);  // down, a frame, up, a frame
  // Voices of the menu's clip `builtin:NAME` playing now.
  int playing(const std::string& clipName);
  bool shown(const std::string& path) { return object(path).activeSelf(); }
  float localX(const std::string& path) { return object(path).transform().localPosition().x; }
  float localY(const std::string& path) { return object(path).transform().localPosition().y; }
  void setSuits(const std::string& s) { store->setString("Totalupgradeunlocked", s); }
  void setCoins(int c) { store->setInt("Totalcashavailable", c); }
  std::string suitString() { return store->getString("Totalupgradeunlocked"); }
  int coins() { return store->getInt("Totalcashavailable"); }

  std::shared_ptr<eng::MemoryStore> store;
};

}  // namespace testing_support
