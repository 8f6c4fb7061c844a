/*
 * Cuts Bullet's per-step visits to the scene's bodies and their riders. It borrows the scene's own
 * list, so bodies added or sorted later are seen.
 */
#include "engine/physics/bullet/PhysicsWorld.h"

#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/ColliderProxy.h"

namespace eng {

PhysicsWorld::PhysicsWorld(const std::vector<std::unique_ptr<BodyProxy>>& bodies,
                           btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                           btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), bodies_(&bodies) {}

void PhysicsWorld::updateAabbs() {
  for (const auto& b : *bodies_) {
    if (b->inWorld() && b->body().isActive()) updateSingleAabb(&b->body());
    // Riders are refreshed even while their body sleeps.
    for (ColliderProxy* r : b->riders)
      if (r->object()) updateSingleAabb(r->object());
  }
}

void PhysicsWorld::saveKinematicState(btScalar timeStep) {
  // Bullet derives a kinematic body's velocity from its move since the last step: 0.1 m in 0.02 s
  // gives 5 m/s.
  for (const auto& b : *bodies_)
    if (b->inWorld() && b->kinematic() && b->body().getActivationState() != ISLAND_SLEEPING)
      b->body().saveKinematicState(timeStep);
}

}  // namespace eng
