#pragma once
// The ground sensor: the flyer is on the ground while it touches "Ground" or "Ramp", and
// leaves the ground state 1 s after the last contact ended.
//
// Contract names (scene files, stored data): class `Groundcheck`; fields `_wing`; operations
// `Checkflyposition`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class wing;

class Groundcheck : public eng::Component {
  WS_COMPONENT(Groundcheck)
 public:
  eng::Ref<wing> _wing;

  void Checkflyposition();
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerExit(eng::Component& other) override;
};

}  // namespace game
