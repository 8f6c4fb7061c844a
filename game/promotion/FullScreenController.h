#pragma once
// The first run of an installation switches the screen to full-screen mode a second after the
// start, once, and remembers it ("EnableFullScreen" 1). On desktop the window keeps the mode
// its launch options gave it (the device ignores the switch); the key is saved all the same.
#include "engine/core/Component.h"

namespace game {

class FullScreenController : public eng::Component {
  WS_COMPONENT(FullScreenController)
 public:
  static constexpr float kDelay = 1;  // seconds on the game clock

  void ShowFullScreen();
  void onCreate() override;
};

}  // namespace game
