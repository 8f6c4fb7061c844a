#pragma once
// A level of the game's content with the promotion root spawned into it, as a run that came
// through the start scene has it (the menu request of the run already taken, the welcome gift
// given, the device online), its ad networks with nothing to show. Taps go through the
// pointer path of the input system.
#include <functional>
#include <string>

#include "engine/services/SimulatedAdSettings.h"

#include "game/LevelFixture.h"
#include "game/promotion/AdManager.h"

namespace testing_support {

class LevelPromotionFixture : public LevelFixture {
 public:
  using NetworkSetup = std::function<void(eng::SimulatedAdSettings&)>;

 protected:
  // Spawns the promotion root, then loads the test course as level `level`; `fields` are
  // AdManager's scene values. The simulated networks have nothing to show unless `networks`
  // sets them up (before the adapter starts).
  void loadWithPromotion(int level = 1, const nlohmann::json& fields = nlohmann::json::object(),
                         const NetworkSetup& networks = {});
  void TearDown() override;

  game::AdManager& ads() { return *game::AdManager::instance; }
  void tap(const std::string& path);  // the middle of the element, then a frame per phase
  int count(const std::string& part) const;
};

}  // namespace testing_support
