#pragma once
// Vectors, quaternions and Euler angles in the engine's convention: left-handed, y up, z forward,
// x right; Euler degrees applied roll (z), then pitch (x), then yaw (y); positive pitch turns
// forward downwards. The standard rotation matrices already give that behaviour, so glm's
// quaternion algebra is used as it is.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  Vec4 vec() const { return {r, g, b, a}; }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Quat kIdentity{1, 0, 0, 0};

float clampf(float v, float lo, float hi);
float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);  // t clamped
Color lerp(const Color& a, const Color& b, float t);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float repeat(float t, float length);       // t wrapped into [0, length)
float wrapAngle360(float degrees);         // into [0, 360)
float deltaAngle(float from, float to);    // shortest signed difference, in (-180, 180]
float lerpAngle(float a, float b, float t);

// Rotation from Euler degrees (x pitch, y yaw, z roll): applied z, then x, then y.
Quat fromEuler(const Vec3& degrees);
inline Quat fromEuler(float x, float y, float z) { return fromEuler(Vec3{x, y, z}); }
// Euler degrees in [0, 360); at pitch +-90 the whole turn goes into yaw with roll 0.
Vec3 toEuler(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
// Normalised quaternion lerp along the short arc, t clamped to [0, 1].
Quat lerp(const Quat& a, const Quat& b, float t);
Quat slerp(const Quat& a, const Quat& b, float t);  // t clamped
// Forward axis along v, up axis leaning to `up`; a zero v gives `fallback` (never a NaN).
Quat lookRotation(const Vec3& v, const Vec3& up = kUp, const Quat& fallback = kIdentity);
float angleBetween(const Quat& a, const Quat& b);  // degrees, 0..180
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);

float magnitude(const Vec3& v);
Vec3 normalized(const Vec3& v);  // zero stays zero
float distance(const Vec3& a, const Vec3& b);
bool nearlyEqual(float a, float b, float eps = 1e-4f);

}  // namespace eng
