#pragma once
// A world holding the promotion services' root as the start scene places it (AdManager, the
// ad network adapter and the web view bridge on one persistent object), with an in-memory
// store, the device online and the class-wide values of a fresh run. The test content's build
// list has no menu at position 1 worth opening, so the start-up's menu request is taken before
// AdManager starts unless a test asks for the start-up itself.
#include <memory>
#include <string>

#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/promotion/AdController.h"
#include "game/promotion/AdManager.h"
#include "harness/WorldFixture.h"

namespace testing_support {

// The promotion root as the start scene has it; `fields` are AdManager's scene values.
nlohmann::json promotionRoot(const nlohmann::json& fields = nlohmann::json::object());

class PromotionFixture : public WorldFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  static void resetClassWideValues();

  // Spawns the promotion root and runs its start. `fields` are AdManager's scene values.
  game::AdManager& spawnAdManager(const nlohmann::json& fields = nlohmann::json::object());
  game::AdManager& ads() { return *game::AdManager::instance; }
  game::AdController& adapter() { return *game::AdController::instance; }

  // How many log lines contain `part`.
  int count(const std::string& part) const;
  // A tap at the middle of the element at `path` (down, a frame, up, a frame).
  void tap(const std::string& path);
  void press(eng::Key key);  // down, a frame, up, a frame
  eng::InputSystem& input() { return *world().system<eng::InputSystem>(); }

  std::shared_ptr<eng::MemoryStore> store;
};

}  // namespace testing_support
