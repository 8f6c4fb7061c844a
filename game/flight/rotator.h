#pragma once
// A spinning prop (turbine rotor, propeller): 5 degrees a frame about its own z axis in the
// negative sense, so it spins faster at higher frame rates, as the props always have.
//
// Contract names (scene files, stored data): class `rotator`.
#include "engine/core/Component.h"

namespace game {

class rotator : public eng::Component {
  WS_COMPONENT(rotator)
 public:
  static constexpr float kDegreesPerFrame = 5;

  void onFrame() override;
};

}  // namespace game
