/*
 * Stateless arithmetic that turns anchors into rectangles, and positions, rotations and scales
 * into 2D matrices that can be applied or inverted. Points are extended with a 1 so that the
 * translation in column 2 takes effect.
 */
#include "engine/ui/UiLayout.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace eng {

UiRect UiLayout::rectIn(const UiRect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                        Vec2 sizeDelta) {
  // A parent 200 wide with anchors 0.25 and 0.75 and a sizeDelta of 10 gives 110; pivot 0.5 then
  // starts the rectangle at -55.
  Vec2 size = (anchorMax - anchorMin) * parent.size() + sizeDelta;
  Vec2 lo = -pivot * size;
  return {lo.x, lo.y, size.x, size.y};
}

Vec2 UiLayout::anchorReference(const UiRect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
  Vec2 t = anchorMin + (anchorMax - anchorMin) * pivot;
  return parent.at(t);
}

UiMatrix UiLayout::localMatrix(Vec2 position, const Quat& rotation, const Vec3& scale) {
  // Most elements are not turned: the identity's matrix is known, and the cast is not free.
  const glm::mat3 r3 = rotation == kIdentity ? glm::mat3(1.0f) : glm::mat3_cast(rotation);
  UiMatrix m(1.0f);
  m[0] = Vec3(r3[0].x * scale.x, r3[0].y * scale.x, 0);
  m[1] = Vec3(r3[1].x * scale.y, r3[1].y * scale.y, 0);
  m[2] = Vec3(position, 1);
  return m;
}

Vec2 UiLayout::apply(const UiMatrix& m, Vec2 p) {
  Vec3 r = m * Vec3(p, 1);
  return {r.x, r.y};
}

bool UiLayout::invert(const UiMatrix& m, UiMatrix& out) {
  float det = m[0].x * m[1].y - m[1].x * m[0].y;
  // Written as a negation so that a NaN determinant is rejected too.
  if (!(std::abs(det) > 1e-12f)) return false;
  out = glm::inverse(m);
  return true;
}

float UiLayout::pixelScale(const UiMatrix& m) {
  // Scales of 2 and 8 give 4; a mirrored matrix has a negative determinant, hence the abs.
  return std::sqrt(std::abs(m[0].x * m[1].y - m[1].x * m[0].y));
}

float UiLayout::canvasScale(Vec2 screen, Vec2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float byWidth = std::log2(screen.x / reference.x);
  float byHeight = std::log2(screen.y / reference.y);
  float t = clamp01(match);
  if (t >= 1) return screen.y / reference.y;  // exact at the ends, no log round trip
  if (t <= 0) return screen.x / reference.x;
  // Twice the reference width and half its height at match 0.5 blend 1 and -1 to 0, a scale of 1.
  return std::exp2(byWidth + (byHeight - byWidth) * t);
}

UiMatrix UiLayout::canvasMatrix(Vec2 screen, float scale) {
  UiMatrix m(1.0f);
  m[0] = Vec3(scale, 0, 0);
  m[1] = Vec3(0, scale, 0);
  m[2] = Vec3(screen * 0.5f, 1);
  return m;
}

}  // namespace eng
