#pragma once
// The physics side of one enabled collider: its built shape and either its place in a body's
// compound (a solid part) or a collision object of its own (a static collider, or a trigger,
// which rides on its body's transform when it has one). Its id names it in overlap records
// and lives as long as the collider stays enabled.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/physics/Pose.h"
#include "engine/physics/bullet/BuiltShape.h"
#include "engine/physics/bullet/CollisionTag.h"

namespace eng {

class BodyProxy;
class Collider;

class ColliderProxy {
 public:
  enum class Role { Detached, Part, Standalone };

  ColliderProxy(Collider& collider, std::uint32_t id);
  ~ColliderProxy();
  ColliderProxy(const ColliderProxy&) = delete;
  ColliderProxy& operator=(const ColliderProxy&) = delete;

  Collider& collider() const { return *collider_; }
  std::uint32_t id() const { return id_; }
  Role role() const { return role_; }
  BodyProxy* body() const { return body_; }
  bool isTerrain() const;

  // Where the shape sits in the world now: the object's pose, the scaled centre, the shape's own
  // offset.
  btTransform placement() const;
  // Rebuilds the shape at the object's current world scale.
  void buildShape();
  bool scaleChanged() const;
  bool parentChanged() const { return transform_->parent() != parentSeen_; }

  // --- roles (set by the scene)
  void becomePart(BodyProxy& body);
  // A collision object of its own; `rider` when it moves with a body (a trigger on a body).
  void becomeStandalone(btCollisionWorld& world, BodyProxy* rider);
  void detach(btCollisionWorld& world);

  // --- standalone
  btCollisionObject* object() const { return object_.get(); }
  CollisionTag& tag() { return tag_; }
  // Teleports a static collider to where its transform now puts it.
  void place(btCollisionWorld& world);
  int watchSlot = -1;  // a static collider's entry in the scene's StaticWatch
  // A riding trigger: moves to its transform's pose (after the bodies wrote theirs).
  void followTransform();

  // --- compound part
  BuiltShape& shape() { return shape_; }
  const BuiltShape& shape() const { return shape_; }
  int childIndex = -1;
  btTransform partLocal = btTransform::getIdentity();  // in the body object's frame

  // --- sweeps of riding triggers: the pose at the previous trigger pass
  btTransform sweepFrom = btTransform::getIdentity();
  bool hasSweepFrom = false;

 private:
  void refreshTag();

  const Transform* transform_;
  const Transform* parentSeen_ = nullptr;
  Role role_ = Role::Detached;
  BodyProxy* body_ = nullptr;

  Collider* collider_;
  std::uint32_t id_;
  BuiltShape shape_;
  Vec3 builtScale_{1};
  std::unique_ptr<btCollisionObject> object_;
  CollisionTag tag_;
};

}  // namespace eng
