#pragma once
// The ramp sensor: reaching a "Ramp" throws the flyer up by the ramp's height.
//
// Contract names (scene files, stored data): class `Rampcheck`; fields `_wing`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class wing;

class Rampcheck : public eng::Component {
  WS_COMPONENT(Rampcheck)
 public:
  eng::Ref<wing> _wing;
  void onTriggerEnter(eng::Component& other) override;
};

}  // namespace game
