#pragma once
// Screen-space questions about UI rectangles, named as in common engines so that pointer
// handlers port unchanged. Screen points are drawable pixels, origin lower-left, y up. The
// camera is that of the event (PointerEventData::pressEventCamera); canvases draw over the
// screen, for which it is null and not needed.
#include <optional>

#include "engine/math/Math.h"

namespace eng {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // The point in the rectangle's local space (relative to its pivot, in its units). False
  // when the rectangle is squashed to nothing.
  static bool screenPointToLocalPointInRectangle(RectTransform& rect, Vec2 screenPoint,
                                                 const Camera* camera, Vec2& localPoint);
  static std::optional<Vec2> screenPointToLocalPoint(RectTransform& rect, Vec2 screenPoint,
                                                     const Camera* camera = nullptr);
  // Whether the point lies in the rectangle (rotation and scale included).
  static bool rectangleContainsScreenPoint(RectTransform& rect, Vec2 screenPoint,
                                           const Camera* camera = nullptr);
};

}  // namespace eng
