/*
 * Registers a sphere's radius as a field and reports it unscaled in a ShapeDesc; the setter
 * announces each new value through shapeChanged().
 */
#include "engine/physics/SphereCollider.h"

namespace eng {

WS_REGISTER(SphereCollider) {
  describeCommon(t);
  t.field("radius", &SphereCollider::radius_, NumberRange::atLeast(0));
}

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

ShapeDesc SphereCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.radius = radius_;
  return d;
}

}  // namespace eng
