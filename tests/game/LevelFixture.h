#pragma once
// A level scene loaded headless from the game's own content (by default the test course), with an
// in-memory store and the class-wide values of a fresh program.
#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/flight/Camfollow.h"
#include "game/flight/Checkcrash.h"
#include "game/flight/wing.h"
#include "game/frontend/Menupage.h"
#include "game/level/ContentIds.h"
#include "game/level/UIcontrol.h"
#include "harness/WorldFixture.h"

namespace game {
class Watchvideotoresume;
}

namespace testing_support {

// Entries of the HUD's Controls list.
using game::hud::kBoost;
using game::hud::kCheckpointCounter;
using game::hud::kChute;
using game::hud::kPause;
using game::hud::kStuntCounter;
using game::hud::kStick;
using game::hud::kStunt;
using game::hud::kView;

class LevelFixture : public WorldFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  static void resetClassWideValues();
  bool loadLevel(int levelSelected = 1, const char* scene = "Testcourse");

  game::UIcontrol& ui();
  game::wing& flyer();
  game::Camfollow& cam();
  game::Checkcrash& sensor();  // the first crash sensor
  game::Watchvideotoresume& offer();
  eng::InputSystem& input();
  eng::Component& colliderOf(const std::string& path);

  // Runs physics steps until flight has been handed to the player (controls shown).
  void untilControls(double maxSeconds = 12);
  // Runs physics steps until the flyer has begun flight (jump-off ended).
  void untilFlight(double maxSeconds = 12);
  bool shown(const eng::Ref<eng::GameObject>& g) const { return g && g->activeSelf(); }

  // A finger down and up on a HUD control or on any button of the canvas, as a player taps it.
  void tap(size_t control);
  void tap(const std::string& path);
  void pressKey(eng::Key k);

  std::shared_ptr<eng::MemoryStore> store;
};

}  // namespace testing_support
