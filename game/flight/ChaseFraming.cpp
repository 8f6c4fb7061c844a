#include "game/flight/ChaseFraming.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// How far (radians) the view's centre moves along one screen axis so that a sphere at angle
// `a` with angular radius `r` ends within `limit` of it; 0 when it already is.
float correction(float a, float r, float limit) {
  if (r >= limit) return a;  // too big to fit: centre it
  if (a - r < -limit) return a - r + limit;
  if (a + r > limit) return a + r - limit;
  return 0;
}

}  // namespace

eng::Quat ChaseFraming::keepInView(const eng::Vec3& cameraPosition, const eng::Quat& rotation,
                                   const eng::Vec3& subject, float verticalFovDegrees, float aspect) const {
  const eng::Vec3 local = glm::inverse(rotation) * (subject - cameraPosition);
  const float distance = glm::length(local);
  if (local.z <= radius || distance <= radius) return rotation;
  const float tanHalf = std::tan(0.5f * verticalFovDegrees * eng::kDeg2Rad);
  const float limitV = std::atan(tanHalf * share);
  const float limitH = std::atan(tanHalf * std::max(aspect, 0.1f) * share);
  const float r = std::asin(std::min(1.0f, radius / distance));
  const float up = correction(std::atan2(local.y, local.z), r, limitV);
  const float right = correction(std::atan2(local.x, local.z), r, limitH);
  if (up == 0 && right == 0) return rotation;
  // Forward turned by those angles, in the camera's own axes; looked along with the world's up,
  // so the turn never rolls the horizon.
  const eng::Vec3 forward = rotation * glm::normalize(eng::Vec3{std::tan(right), std::tan(up), 1});
  return eng::lookRotation(forward, eng::kUp, rotation);
}

}  // namespace game
