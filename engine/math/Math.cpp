/*
 * Stateless helpers for scalars, vectors, colours and rotations, built on one another: clamped
 * blends go through clamp01, shortest-turn angles through repeat, and rotateTowards through
 * angleBetween and slerp. Angles are passed in and out in degrees and become radians only around
 * the trigonometric calls. normalized gives zero for a near-zero vector, which lookRotation uses
 * to detect a missing direction.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace eng {

float clampf(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float clamp01(float v) { return clampf(v, 0.0f, 1.0f); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
Color lerp(const Color& a, const Color& b, float t) {
  t = clamp01(t);
  return {lerpUnclamped(a.r, b.r, t), lerpUnclamped(a.g, b.g, t), lerpUnclamped(a.b, b.b, t),
          lerpUnclamped(a.a, b.a, t)};
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

float repeat(float t, float length) {
  if (length <= 0) return 0;
  // floor rounds down, so negatives wrap upwards: repeat(-30, 360) is -30 + 360 = 330.
  float r = t - std::floor(t / length) * length;
  // For a tiny negative t the sum can round to length itself, which is outside the range.
  return r >= length ? 0.0f : r;
}

float wrapAngle360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float deltaAngle(float from, float to) {
  float d = repeat(to - from, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// The result is not wrapped: from 350 to 10 at t = 1 it is 370.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

Quat angleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, normalized(axis));
}

Quat fromEuler(const Vec3& d) {
  return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

Vec3 toEuler(const Quat& qIn) {
  Quat q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
  float m12 = m[2][1];              // row 1, column 2
  // Rounding can push the entry just past 1, where asin would give NaN.
  float sx = clampf(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) > 0.99999f) {
    // Straight up or down: yaw and roll are one turn; give it all to yaw so a heading survives.
    z = 0.0f;
    y = std::atan2(-m[0][2], m[0][0]);
  } else {
    // Both entries of each pair carry the factor cos(x), which is positive here and cancels in
    // atan2.
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  }
  return {wrapAngle360(x * kRad2Deg), wrapAngle360(y * kRad2Deg), wrapAngle360(z * kRad2Deg)};
}

Quat lerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  // b and -b are the same rotation; a negative dot means b is the far one, so it is flipped.
  Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
  Quat r{a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
         a.z + (bb.z - a.z) * t};
  float len = glm::length(r);
  return len > 0 ? r / len : a;
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(glm::slerp(a, bb, t));
}

float magnitude(const Vec3& v) { return glm::length(v); }

Vec3 normalized(const Vec3& v) {
  float len = glm::length(v);
  return len > 1e-9f ? v / len : Vec3{0};
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
bool nearlyEqual(float a, float b, float eps) { return std::fabs(a - b) <= eps; }

Quat lookRotation(const Vec3& v, const Vec3& up, const Quat& fallback) {
  Vec3 f = normalized(v);
  if (glm::length(f) == 0.0f) return fallback;
  Vec3 r = glm::cross(up, f);  // left-handed: right = up x forward
  // The cross product vanishes here and gives no right axis. The 0.9 test picks a helper axis well
  // away from forward: v = (0, 1, 0) uses kRight and ends with right = (0, 0, 1).
  if (glm::length(r) < 1e-6f) {
    // Looking straight along `up`: pick any right axis perpendicular to forward.
    r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
    r = glm::cross(f, r);
    r = glm::cross(r, f);
  }
  r = normalized(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: the rotated x, y and z axes
  return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Quat& a, const Quat& b) {
  // The dot is the cosine of half the angle: 0.7071 gives 45, doubled to 90.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = angleBetween(from, to);
  if (angle == 0.0f) return to;
  // A turn of 90 with maxDegrees 30 gives t = 1/3.
  return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace eng
