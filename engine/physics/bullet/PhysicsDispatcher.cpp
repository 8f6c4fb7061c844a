/*
 * Replaces Bullet's per-pair narrow-phase entry: trigger pairs leave at once, pairs on ignoring
 * layers lose their contacts, and the rest go to Bullet's default callback.
 */
#include "engine/physics/bullet/PhysicsDispatcher.h"

#include "engine/physics/bullet/CollisionTag.h"

namespace eng {
namespace {
// Dereferences without a check: PairFilter admits no pair with an untagged object.
const CollisionTag& tagOf(const btBroadphaseProxy* p) {
  return *CollisionTag::of(static_cast<const btCollisionObject*>(p->m_clientObject));
}
}  // namespace

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration* config, const LayerMatrix& layers)
    : btCollisionDispatcher(config), layers_(&layers) {
  setNearCallback(&PhysicsDispatcher::nearCallback);
}

bool PhysicsDispatcher::layersAllow(btBroadphasePair& pair) const {
  if (layers_->collides(tagOf(pair.m_pProxy0).layer(), tagOf(pair.m_pProxy1).layer())) return true;
  // The default callback won't refresh a refused pair, so points left in its manifolds would still
  // reach the solver. No algorithm means no contacts yet.
  if (pair.m_algorithm) {
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
  }
  return false;
}

void PhysicsDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  if (tagOf(pair.m_pProxy0).trigger || tagOf(pair.m_pProxy1).trigger) return;
  if (!static_cast<PhysicsDispatcher&>(dispatcher).layersAllow(pair)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace eng
