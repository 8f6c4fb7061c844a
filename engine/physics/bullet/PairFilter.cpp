/*
 * Admits a pair to Bullet's overlap cache only when both objects carry tags and those agree, in
 * place of Bullet's own group and mask test.
 */
#include "engine/physics/bullet/PairFilter.h"

#include "engine/physics/bullet/CollisionTag.h"

namespace eng {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
  const auto* a = CollisionTag::of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const auto* b = CollisionTag::of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  return a && b && a->mayPairWith(*b);
}

}  // namespace eng
