#pragma once
// Settings for an element and everything below it: an alpha multiplied into every graphic,
// whether its buttons and scroll bars respond, and whether it catches pointers at all.
#include "engine/core/Component.h"

namespace eng {

class CanvasGroup : public Component {
  WS_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the enabled groups from obj up to the first that ignores its parents.
  static float alphaOf(const GameObject& obj);
  static bool interactableOf(const GameObject& obj);
};

}  // namespace eng
