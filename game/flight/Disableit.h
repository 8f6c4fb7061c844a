#pragma once
// Hides its object a while after each activation (effects that show briefly).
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
