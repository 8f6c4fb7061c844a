/*
 * Stores a box's edge lengths and describes them as a shape, reporting each setSize call so a
 * registered shape gets rebuilt.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

WS_REGISTER(BoxCollider) {
  describeCommon(t);
  t.field("size", &BoxCollider::size_, NumberRange::atLeast(0));
}

void BoxCollider::setSize(const Vec3& size) {
  size_ = size;
  shapeChanged();
}

ShapeDesc BoxCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.size = size_;
  return d;
}

}  // namespace eng
