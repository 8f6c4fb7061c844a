#pragma once
// The rectangle arithmetic of the UI, as common engines define it:
//   size            = (anchorMax - anchorMin) * parentSize + sizeDelta
//   anchorReference = parentRect.min + lerp(anchorMin, anchorMax, pivot) * parentSize
//   localPosition   = anchorReference + anchoredPosition    (the pivot, relative to the
//                                                            parent's pivot)
//   rect            = (-pivot * size, size)                  (relative to the own pivot)
// and the 2D affine matrices (canvas units to drawable pixels) built from local position,
// rotation about z and scale.
#include <glm/mat3x3.hpp>

#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace eng {

using UiMatrix = glm::mat3;  // 2D affine: column 2 holds the translation

class UiLayout {
 public:
  static UiRect rectIn(const UiRect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                       Vec2 sizeDelta);
  static Vec2 anchorReference(const UiRect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot);

  // Translation to `position`, then the rotation (only its turn in the screen plane counts),
  // then the scale (x and y).
  static UiMatrix localMatrix(Vec2 position, const Quat& rotation, const Vec3& scale);
  static Vec2 apply(const UiMatrix& m, Vec2 p);
  // False when the matrix squashes the plane (a zero scale): nothing can be hit then.
  static bool invert(const UiMatrix& m, UiMatrix& out);
  // Pixels per unit (the square root of the area scale).
  static float pixelScale(const UiMatrix& m);

  // Canvas scaling of a reference resolution: `match` 0 matches the width, 1 the height, and
  // values between blend the two logarithmically.
  static float canvasScale(Vec2 screen, Vec2 reference, float match);
  // Canvas units (origin at the screen centre) to drawable pixels (origin lower-left).
  static UiMatrix canvasMatrix(Vec2 screen, float scale);
};

}  // namespace eng
