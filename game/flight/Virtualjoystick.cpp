/*
 * Turns touches on the stick's background into `inputvector` and serves that to the flight code,
 * one axis at a time, with the input axes as the fallback. Pointer down and drag both end in
 * `Dragat`, which stores the value and moves the knob; pointer up clears both. Readers poll
 * `Horizontal` and `Vertical`, where the player's options are applied last, so the stored vector
 * stays raw.
 */
#include "game/flight/Virtualjoystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/frontend/PlayerOptions.h"
#include "game/level/Helpscript.h"

namespace game {

void Virtualjoystick::onStart() {
  Bgimage = gameObject().getComponent<eng::Image>();
  if (eng::Transform* knob = transform().child(0)) Joystickimage = knob->gameObject().getComponent<eng::Image>();
}

float Virtualjoystick::axis(const char* name) const {
  auto* input = world().system<eng::InputSystem>();
  return input ? input->getAxis(name) : 0.0f;
}

// The fallback is chosen per axis: a touch with x exactly 0 still lets the keys steer sideways.
float Virtualjoystick::Horizontal() const {
  if (!enabled()) return 0;
  return steered(inputvector.x != 0 ? inputvector.x : axis("Horizontal"), false);
}

float Virtualjoystick::Vertical() const {
  if (!enabled()) return 0;
  return steered(inputvector.z != 0 ? inputvector.z : axis("Vertical"), true);
}

float Virtualjoystick::steered(float raw, bool vertical) const {
  return playerOptionsApply ? PlayerOptions::steerAxis(raw, vertical) : raw;
}

bool Virtualjoystick::Helpwaits() { return Helpscript::obj && Helpscript::obj->waitsForJoystick(); }

void Virtualjoystick::Tellhelp() {
  if (Helpscript::obj) Helpscript::obj->joystickDragged();
}

void Virtualjoystick::onFrame() {
  // Keys and the game pad move the stick too; frame hooks run while the game is frozen, so a
  // prompt waiting for the stick is answered by them as by a drag.
  if (!Helpwaits()) return;
  // The raw axes are compared, before the player's options, so a low sensitivity can't keep the
  // prompt waiting.
  if (std::fabs(axis("Horizontal")) > kAxisAnswer || std::fabs(axis("Vertical")) > kAxisAnswer) Tellhelp();
}

void Virtualjoystick::ResetJoystick() {
  inputvector = eng::Vec3{0};
  if (Joystickimage)
    if (auto* r = Joystickimage->gameObject().getComponent<eng::RectTransform>()) r->setAnchoredPosition({0, 0});
}

void Virtualjoystick::onPointerDown(eng::PointerEventData& e) {
  e.useDragThreshold = false;  // the stick follows the finger from the first move
  Dragat(e.position, e.pressEventCamera);
}

void Virtualjoystick::onDrag(eng::PointerEventData& e) { Dragat(e.position, e.pressEventCamera); }

void Virtualjoystick::onPointerUp(eng::PointerEventData&) { ResetJoystick(); }

void Virtualjoystick::Dragat(eng::Vec2 screenPoint, const eng::Camera* camera) {
  // Told before the rectangle checks, so the prompt is answered even when the point gives no stick
  // value.
  Tellhelp();
  auto* bg = gameObject().getComponent<eng::RectTransform>();
  if (!bg) return;
  eng::Vec2 local;
  if (!eng::RectTransformUtility::screenPointToLocalPointInRectangle(*bg, screenPoint, camera, local))
    return;
  eng::Vec2 size = bg->rect().size();
  // A rectangle without area would divide by zero below.
  if (size.x == 0 || size.y == 0) return;
  float px = local.x / size.x, py = local.y / size.y;
  // With the pivot at the lower right, local x runs from minus the width to 0. On a 200 by 200
  // background the point (-50, 150) gives px -0.25 and py 0.75, so x and z are both 0.5.
  inputvector = Sidecount == 0 ? eng::Vec3{2 * px + 1, 0, 2 * py - 1} : eng::Vec3{1 - 2 * px, 0, 2 * py - 1};
  // Corners reach past the unit disc: (1, 1) is cut to about (0.71, 0.71).
  if (glm::length(inputvector) > 1) inputvector = glm::normalize(inputvector);
  if (!Joystickimage) return;
  if (auto* knob = Joystickimage->gameObject().getComponent<eng::RectTransform>()) {
    // Undoes the mirroring, so the knob stays under the finger on either side.
    float kx = (Sidecount == 0 ? inputvector.x : -inputvector.x) * size.x / 2;
    knob->setAnchoredPosition({kx, inputvector.z * size.y / 2});
  }
}

WS_REGISTER(Virtualjoystick) {
  t.field("Sidecount", &Virtualjoystick::Sidecount).op("ResetJoystick", &Virtualjoystick::ResetJoystick);
}

}  // namespace game
