/*
 * Moves the parts of a menu page between a shown and a hidden coordinate on one axis and keeps
 * track of whether the page is up. slideIn and slideOut start tweens and flip shown_, and keys()
 * relies on that flag. The switch-off is a delayed call on the owning page, so closing() can read
 * it straight from the page's pending calls.
 */
#include "game/frontend/SlidingPage.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tween.h"

namespace game {

SlidingPage::SlidingPage(eng::Component& page, Axis axis, eng::Ease outEase)
    : page_(page), axis_(axis), outEase_(outEase) {}

void SlidingPage::setCoordinate(eng::GameObject& object, float value) const {
  // The whole position is read and written back, so the other two coordinates stay as they are.
  eng::Vec3 p = object.transform().localPosition();
  (axis_ == Axis::X ? p.x : p.y) = value;
  object.transform().setLocalPosition(p);
}

eng::Tween SlidingPage::slideTo(eng::GameObject& object, float value, float seconds) const {
  return axis_ == Axis::X ? eng::Tween::moveLocalX(object, value, seconds)
                          : eng::Tween::moveLocalY(object, value, seconds);
}

void SlidingPage::placeHidden() {
  for (const Part& part : parts_)
    if (part.object) setCoordinate(*part.object, part.hidden);
}

void SlidingPage::slideIn() {
  // A close moments ago must not switch the page off now that it is open again.
  page_.cancelInvoke(kSwitchOff);
  shown_ = true;
  // keys() compares this with the current frame and returns null while they match.
  openedFrame_ = page_.time().frameCount;
  for (const Part& part : parts_) {
    if (part.object) slideTo(*part.object, part.shown, kSlideIn).delay(kSlideInDelay).ease(eng::Ease::OutBack);
  }
}

void SlidingPage::slideOut() {
  shown_ = false;
  for (const Part& part : parts_) {
    if (!part.object) continue;
    eng::Tween::cancel(*part.object);
    slideTo(*part.object, part.hidden, kSlideOut).ease(outEase_);
  }
  // Dropping a pending call first makes a second close restart the wait.
  page_.cancelInvoke(kSwitchOff);
  page_.invoke(kSwitchOff, kSlideOut);
}

void SlidingPage::markHidden() { shown_ = false; }

bool SlidingPage::closing() const { return page_.isInvoking(kSwitchOff); }

eng::InputSystem* SlidingPage::keys() const {
  if (!shown_ || page_.time().frameCount == openedFrame_) return nullptr;
  auto* input = page_.world().system<eng::InputSystem>();
  return input && !input->pageKeysHeld() ? input : nullptr;
}

void SlidingPage::show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (object) object->setActive(on);
}

}  // namespace game
