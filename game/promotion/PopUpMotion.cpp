/*
 * Stateless helpers that pair an object's visibility with the input system's key hold, taken in
 * the page's name, and start the entry tweens.
 */
#include "game/promotion/PopUpMotion.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tween.h"

namespace game {

void PopUpMotion::slideIn(eng::GameObject& panel) {
  eng::Tween::cancel(panel);
  panel.transform().setLocalPosition(eng::Vec3(0));
  eng::Tween::moveLocalY(panel, 0, kSlideDuration).from(kSlideOffset).ease(eng::Ease::Spring).realTime();
}

void PopUpMotion::growIn(eng::GameObject& button, float delay, float duration) {
  eng::Tween::cancel(button);
  eng::Transform& t = button.transform();
  // Only x and y grow, so the button keeps its own depth: with z at 2 it goes from (0, 0, 2) to
  // (1, 1, 2).
  const float depth = t.localScale().z;
  t.setLocalScale(eng::Vec3(0, 0, depth));
  eng::Tween::scale(button, eng::Vec3(1, 1, depth), duration)
      .from(eng::Vec3(0, 0, depth))
      .delay(delay)
      .ease(eng::Ease::Spring)
      .realTime();
}

void PopUpMotion::show(eng::Component& page) {
  page.gameObject().setActive(true);
  holdKeys(page, true);
}

void PopUpMotion::hide(eng::Component& page) {
  holdKeys(page, false);
  page.gameObject().setActive(false);
}

void PopUpMotion::holdKeys(eng::Component& page, bool held) {
  // A world without an input system has no keys to hold, so the request is dropped.
  if (auto* input = page.world().system<eng::InputSystem>()) input->holdPageKeys(&page, held);
}

}  // namespace game
