#pragma once
// The start scene's script: first-run initialisation of the saved progress, the screen kept
// awake, and the menu scene loaded 1.5 s later unless the promotion services open it.
#include "engine/core/Component.h"

namespace game {

class Premenu : public eng::Component {
  WS_COMPONENT(Premenu)
 public:
  static constexpr float kMenuDelay = 1.5f;

  void Loadlevlnow();

  void onCreate() override;
};

}  // namespace game
