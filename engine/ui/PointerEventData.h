#pragma once
// What a pointer handler is told, named as in common engines' event data. Positions are
// drawable pixels, origin lower-left, y up (as eng::PointerEvent). Canvases draw over the
// screen, so the event camera is always null; pass it on to
// RectTransformUtility::screenPointToLocalPointInRectangle as game code usually does.
#include "engine/math/Math.h"

namespace eng {

class Camera;
class GameObject;

struct PointerEventData {
  int pointerId = -1;  // mouse -1, fingers from 0
  Vec2 position{0};
  Vec2 delta{0};  // since this pointer's previous event
  Vec2 pressPosition{0};
  const Camera* pressEventCamera = nullptr;
  const Camera* enterEventCamera = nullptr;
  GameObject* pointerPress = nullptr;     // the element that took the press
  GameObject* pointerDrag = nullptr;      // the element receiving drags
  GameObject* pointerEnter = nullptr;     // the topmost element under the pointer
  GameObject* rawPointerPress = nullptr;  // the topmost element hit at the press
  bool dragging = false;
  bool eligibleForClick = false;
  // A down handler may clear it to drag from the first move (a scroll bar, a joystick).
  bool useDragThreshold = true;
  float pressTime = 0;  // unscaled seconds since start, at the press
};

}  // namespace eng
