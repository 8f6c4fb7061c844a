#pragma once
// Hides its object a while after each activation (effects that show briefly).
//
// Contract names (scene files, stored data): class `Disableit`; fields `timetodisable`; operations
// `DisableitNow`.
#include "engine/core/Component.h"

namespace game {

class Disableit : public eng::Component {
  WS_COMPONENT(Disableit)
 public:
  float timetodisable = 0.5f;  // seconds

  void DisableitNow();
  void onEnable() override;
};

}  // namespace game
