#pragma once
// The on-screen stick: a touch on its background becomes a two-axis value in the unit disc;
// with no touch it falls back to the named input axes (keyboard, game pad). Disabled, it gives
// no input at all (the tutorial holds it off until it teaches it).
//
// Contract names (scene files, stored data): class `Virtualjoystick`; fields `Bgimage`,
// `Joystickimage`, `inputvector`, `Sidecount`; operations `Horizontal`, `Vertical`,
// `ResetJoystick`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace eng {
class Image;
}

namespace game {

class Virtualjoystick : public eng::Component,
                        public eng::PointerDownHandler,
                        public eng::DragHandler,
                        public eng::PointerUpHandler {
  WS_COMPONENT(Virtualjoystick)
 public:
  eng::Ref<eng::Image> Bgimage;
  eng::Ref<eng::Image> Joystickimage;
  eng::Vec3 inputvector{0};  // x horizontal, z vertical, length at most 1
  int Sidecount = 0;         // 0: pivot at the lower right; otherwise mirrored, pivot lower left
  // The player's steering options (sensitivity, inverted vertical) scale what the stick gives;
  // the autopilot, tuned for the plain stick, switches them off for itself.
  bool playerOptionsApply = true;

  // The stick (or the axes) as the flyer reads them: the player's options applied.
  float Horizontal() const;
  float Vertical() const;
  void ResetJoystick();
  // A press or drag at a screen point (drawable pixels), as the pointer events give it.
  void Dragat(eng::Vec2 screenPoint, const eng::Camera* camera);

  void onStart() override;
  void onFrame() override;
  void onPointerDown(eng::PointerEventData& e) override;
  void onDrag(eng::PointerEventData& e) override;
  void onPointerUp(eng::PointerEventData& e) override;

 private:
  static constexpr float kAxisAnswer = 0.2f;  // axis travel that counts as moving the stick

  float axis(const char* name) const;
  float steered(float raw, bool vertical) const;
  // The first use of the stick answers the tutorial's joystick prompt.
  static bool Helpwaits();
  static void Tellhelp();
};

}  // namespace game
