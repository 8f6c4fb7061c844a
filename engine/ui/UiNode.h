#pragma once
// One laid-out element of a frame: where its rectangle lies on screen and what it inherits
// from above (canvas group alpha, whether it may catch pointers).
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace eng {

class GameObject;
class Graphic;
class Outline;

struct UiNode {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;  // the object's first enabled graphic, if any
  const Outline* outline = nullptr;  // the object's first enabled outline, if any
  UiRect rect;                 // in the element's units, relative to its pivot
  UiMatrix toScreen{1.0f};
  // The way back from the screen, made when a raycast first needs it.
  UiMatrix fromScreen{1.0f};
  bool inverseKnown = false;
  bool invertible = true;  // false when squashed to nothing (zero scale)
  float alpha = 1;         // product of the canvas groups above
  bool blocksRaycasts = true;
  int depth = 0;  // below its canvas
};

}  // namespace eng
