#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
  WS_COMPONENT(CapsuleCollider)
 public:
  enum Direction { X = 0, Y = 1, Z = 2 };

  float radius() const { return radius_; }
  void setRadius(float radius);  // m
  float height() const { return height_; }
  void setHeight(float height);  // m, end to end including the caps
  int direction() const { return direction_; }
  void setDirection(int axis);  // 0 = x, 1 = y, 2 = z (local)
  ShapeDesc shapeDesc() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = Y;
};

}  // namespace eng
