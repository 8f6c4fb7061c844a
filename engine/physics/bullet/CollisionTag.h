#pragma once
// What the engine knows about one Bullet collision object, hung on its user pointer: the pair
// filter, the near callback, the trigger pass and the queries all decide from it.
#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"

namespace eng {

class BodyProxy;
class ColliderProxy;

struct CollisionTag {
  BodyProxy* body = nullptr;          // the body this object moves with
  ColliderProxy* collider = nullptr;  // a single collider; null for a body's compound
  const GameObject* owner = nullptr;  // whose layer counts: the collider's or the body's object
  bool trigger = false;
  bool dynamic = false;  // the compound of a non-kinematic body
  bool solid = true;     // false for a body without colliders

  // Read when a pair is looked at, so a layer change needs no bookkeeping.
  int layer() const { return owner ? owner->layer() : 0; }

  static CollisionTag* of(const btCollisionObject* o) {
    return static_cast<CollisionTag*>(o->getUserPointer());
  }
  // Whether two objects may touch at all, before layers: never parts of one body, a trigger
  // only where a body takes part, solid contacts only where a dynamic body takes part.
  bool mayPairWith(const CollisionTag& o) const {
    if (!solid || !o.solid) return false;
    if (body && body == o.body) return false;
    if (trigger || o.trigger) return body || o.body;
    return dynamic || o.dynamic;
  }
};

}  // namespace eng
