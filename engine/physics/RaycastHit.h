#pragma once
// The nearest collider a ray met. The pointers stay valid until the end of the frame.
#include "engine/math/Math.h"

namespace eng {

class Collider;
class Rigidbody;

struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};  // unit, facing the ray's origin
  float distance = 0;    // m from the ray's origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
};

}  // namespace eng
