#pragma once
// A simple stand-alone glider: the joystick tilts its wing (roll) and tail (pitch) pieces, the
// body flies along the script object's forward axis and the stick's pitch pushes it sideways.
//
// Contract names (scene files, stored data): class `Wingscript`; fields `Tailobj`, `Wingobj`,
// `_virtualjoystick`, `_thisobj`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Rigidbody;
}

namespace game {

class Virtualjoystick;

class Wingscript : public eng::Component {
  WS_COMPONENT(Wingscript)
 public:
  static constexpr float kTiltDegrees = 10;  // at full stick
  static constexpr float kSpeed = 100;       // forward, times the frame time
  static constexpr float kSideForce = 500;   // sideways, times stick and frame time

  eng::Ref<eng::GameObject> Tailobj;
  eng::Ref<eng::GameObject> Wingobj;
  eng::Ref<Virtualjoystick> _virtualjoystick;
  eng::Ref<eng::Rigidbody> _thisobj;

  void onFrame() override;
};

}  // namespace game
