/*
 * Turns a screen point into a rectangle's own space by inverting the rectangle's local-to-screen
 * matrix, and builds the hit test on that conversion. The camera is passed along but never read.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace eng {

bool RectTransformUtility::screenPointToLocalPointInRectangle(RectTransform& rect, Vec2 screenPoint,
                                                              const Camera*, Vec2& localPoint) {
  UiMatrix inverse;
  // On failure localPoint keeps whatever the caller had in it.
  if (!UiLayout::invert(rect.localToScreen(), inverse)) return false;
  localPoint = UiLayout::apply(inverse, screenPoint);
  return true;
}

std::optional<Vec2> RectTransformUtility::screenPointToLocalPoint(RectTransform& rect,
                                                                  Vec2 screenPoint,
                                                                  const Camera* camera) {
  Vec2 local;
  if (!screenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return std::nullopt;
  return local;
}

bool RectTransformUtility::rectangleContainsScreenPoint(RectTransform& rect, Vec2 screenPoint,
                                                        const Camera* camera) {
  auto local = screenPointToLocalPoint(rect, screenPoint, camera);
  // In its own space the rectangle is upright, so rotation needs no special case. A matrix that
  // cannot be inverted counts as a miss.
  return local && rect.rect().contains(*local);
}

}  // namespace eng
