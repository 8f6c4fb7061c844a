#pragma once
// Base of every collider: a shape on an object, solid or a trigger, on the object's layer.
// It belongs to the body on its nearest ancestor (its own object included); several colliders
// under one body form one compound. With no body it is static (moved only by its transform,
// which teleports it). Shapes scale with the object's world scale. A disabled collider, or one
// on an inactive object, takes part in nothing: no contacts, no triggers, no ray hits.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ShapeDesc.h"

namespace eng {

class ColliderProxy;
class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  // Offset of the shape from the object's origin, in the object's local units.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);
  // The body this collider moves with, or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;

  virtual ShapeDesc shapeDesc() const = 0;

  void onEnable() override;
  void onDisable() override;

  // Physics-layer bookkeeping (not for game code).
  ColliderProxy* proxy() const { return proxy_; }
  void setProxy(ColliderProxy* p) { proxy_ = p; }

 protected:
  // Subclasses call this after a change of size so the shape is rebuilt.
  void shapeChanged();

  template <typename T>
  static void describeCommon(TypeBuilder<T>& t) {
    t.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger_))
        .field("center", static_cast<Vec3 T::*>(&Collider::center_));
  }

 private:
  bool isTrigger_ = false;
  Vec3 center_{0};
  ColliderProxy* proxy_ = nullptr;
  PhysicsSystem* system_ = nullptr;  // while registered
};

}  // namespace eng
