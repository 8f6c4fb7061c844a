/*
 * Holds a capsule's radius, height and axis and describes them as a shape; each setter stores its
 * value first, then reports the change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace eng {

WS_REGISTER(CapsuleCollider) {
  describeCommon(t);
  t.field("radius", &CapsuleCollider::radius_, NumberRange::atLeast(0))
      .field("height", &CapsuleCollider::height_, NumberRange::atLeast(0))
      .field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  shapeChanged();
}

ShapeDesc CapsuleCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.radius = radius_;
  d.height = height_;
  // The registered field has no range, so a loaded direction_ may be 5, say; it is described as 2.
  d.axis = std::clamp(direction_, 0, 2);
  return d;
}

}  // namespace eng
