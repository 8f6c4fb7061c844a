/*
 * Answers alpha and interactable queries by walking from an object towards the root and folding
 * each enabled group into one result, with no cached state.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace eng {
namespace {

template <typename Fn>
void forEachGroup(const GameObject& obj, Fn fn) {
  const Transform* t = &obj.transform();
  while (t) {
    bool stop = false;
    for (auto& c : t->gameObject().components()) {  // no list built: this runs every frame
      auto* g = GameObject::as<CanvasGroup>(c.get());
      if (!g || !g->enabled()) continue;
      fn(*g);
      // Noted rather than acted on at once: other groups on this same object still count, and only
      // the parents are skipped.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
    t = t->parent();
  }
}

}  // namespace

float CanvasGroup::alphaOf(const GameObject& obj) {
  float a = 1;
  // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
  forEachGroup(obj, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::interactableOf(const GameObject& obj) {
  bool on = true;
  forEachGroup(obj, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

WS_REGISTER(CanvasGroup) {
  t.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace eng
