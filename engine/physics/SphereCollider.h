#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
  WS_COMPONENT(SphereCollider)
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);  // m, scaled by the largest axis of the object's scale
  ShapeDesc shapeDesc() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
