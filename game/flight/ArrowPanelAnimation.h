#pragma once
// An arrow panel beside the route: the arrow texture scrolls with the game clock, up or down
// the panel (front, backward) or across it (ToLeft). The offset grows for ever; a repeating
// texture shows only its fractional part.
//
// Contract names (scene files, stored data): class `ArrowPanelAnimation`; fields `AnimationSpeed`,
// `ToLeft`, `backward`, `front`, `indexValue`.
#include "engine/core/Component.h"

namespace game {

class ArrowPanelAnimation : public eng::Component {
  WS_COMPONENT(ArrowPanelAnimation)
 public:
  float AnimationSpeed = 1;  // offset change per second of game time
  bool ToLeft = false;
  bool backward = false;
  bool front = false;
  int indexValue = 0;  // the renderer's material that scrolls

  void onPhysicsStep() override;
};

}  // namespace game
