#pragma once
// The level-fail panel: stops the level's sound and timer and reports the failure.
//
// Contract names (scene files, stored data): class `Levelfail`; operations `Levelfailup`.
#include "engine/core/Component.h"

namespace game {

class Levelfail : public eng::Component {
  WS_COMPONENT(Levelfail)
 public:
  void Levelfailup();
  void onEnable() override;
};

}  // namespace game
