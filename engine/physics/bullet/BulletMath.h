#pragma once
// Conversions between the engine's glm types and Bullet's. Both use the same rotation matrices,
// so values pass straight through.
#include <LinearMath/btTransform.h>

#include <cmath>

#include "engine/math/Math.h"
#include "engine/physics/Pose.h"

namespace eng {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline Pose toPose(const btTransform& t) {
  return {toVec3(t.getOrigin()), toQuat(t.getRotation())};
}

// Equal within float noise: transforms recomputed from the same values compare equal here.
inline bool samePlacement(const btTransform& a, const btTransform& b) {
  const btVector3 d = a.getOrigin() - b.getOrigin();
  if (d.length2() > 1e-12f * (1 + a.getOrigin().length2())) return false;
  const btMatrix3x3& ma = a.getBasis();
  const btMatrix3x3& mb = b.getBasis();
  for (int r = 0; r < 3; ++r)
    if ((ma[r] - mb[r]).length2() > 1e-12f) return false;
  return true;
}

inline bool samePose(const Pose& a, const Pose& b) {
  const Vec3 d = a.position - b.position;
  if (glm::dot(d, d) > 1e-12f * (1 + glm::dot(a.position, a.position))) return false;
  const Quat& p = a.rotation;
  const Quat& q = b.rotation;
  auto close = [](float x, float y) { return std::abs(x - y) <= 1e-6f; };
  return (close(p.x, q.x) && close(p.y, q.y) && close(p.z, q.z) && close(p.w, q.w)) ||
         (close(p.x, -q.x) && close(p.y, -q.y) && close(p.z, -q.z) && close(p.w, -q.w));
}

inline bool sameVec(const Vec3& a, const Vec3& b) {
  const Vec3 d = glm::abs(a - b);
  return d.x <= 1e-6f && d.y <= 1e-6f && d.z <= 1e-6f;
}

}  // namespace eng
