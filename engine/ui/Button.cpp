/*
 * Turns pointer events into a press state, a tint and a click. Down/up and enter/exit keep two
 * sets of pointer ids, and their overlap, together with the canvas groups above, picks the colour.
 * The click arrives as an event of its own and does not consult those sets.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool Button::isInteractable() const {
  return interactable && CanvasGroup::interactableOf(gameObject());
}

bool Button::heldOver() const {
  // One pointer must be in both sets: if finger 1 pressed and slid off while finger 2 only hovers,
  // the sets are {1} and {2} and the button is not held.
  for (int id : pressedBy_)
    if (hoveredBy_.count(id)) return true;
  return false;
}

bool Button::isPressed() const { return isInteractable() && heldOver(); }

Graphic* Button::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().getComponent<Graphic>();
}

Color Button::stateColor() const {
  // Asked every frame of every button: the canvas groups above are looked at once.
  if (!isInteractable()) return disabledColor;
  return heldOver() ? pressedColor : normalColor;
}

void Button::applyTint() {
  if (Graphic* g = graphic()) g->setTint(stateColor());
}

void Button::click() {
  // The result of invoke() is dropped, so a binding that fails does not stop the later ones or the
  // listeners.
  for (const ClickBinding& b : clickBindings) b.invoke();
  onClick();
}

void Button::onPointerDown(PointerEventData& data) {
  pressedBy_.insert(data.pointerId);
  applyTint();
}

void Button::onPointerUp(PointerEventData& data) {
  pressedBy_.erase(data.pointerId);
  applyTint();
}

void Button::onPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && isInteractable()) click();
}

void Button::onPointerEnter(PointerEventData& data) {
  hoveredBy_.insert(data.pointerId);
  applyTint();
}

void Button::onPointerExit(PointerEventData& data) {
  hoveredBy_.erase(data.pointerId);
  applyTint();
}

void Button::onEnable() { applyTint(); }

// A canvas group or a public field can change without a pointer event, so the tint is worked out
// again here.
void Button::onLateFrame() { applyTint(); }

void Button::onDisable() {
  // Forgetting the pointers lets a re-enabled button start unpressed even if their up or exit
  // never reached it.
  pressedBy_.clear();
  hoveredBy_.clear();
  if (Graphic* g = graphic()) g->setTint(normalColor);
}

WS_REGISTER(Button) {
  t.field("interactable", &Button::interactable)
      .field("targetGraphic", &Button::targetGraphic)
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("onClick", &Button::clickBindings)
      .op("Click", &Button::click);
}

}  // namespace eng
