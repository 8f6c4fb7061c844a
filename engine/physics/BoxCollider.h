#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
  WS_COMPONENT(BoxCollider)
 public:
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size);  // full edge lengths, m (before the object's scale)
  ShapeDesc shapeDesc() const override;

 private:
  Vec3 size_{1};
};

}  // namespace eng
