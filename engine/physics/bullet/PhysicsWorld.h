#pragma once
// Bullet's dynamics world, told which objects move: Bullet would otherwise visit every one of a
// level's hundreds of static colliders twice per step (bounds and kinematic velocities). Static
// colliders refresh their own bounds when their transforms move them.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace eng {

class BodyProxy;

class PhysicsWorld : public btDiscreteDynamicsWorld {
 public:
  PhysicsWorld(const std::vector<std::unique_ptr<BodyProxy>>& bodies, btDispatcher* dispatcher,
               btBroadphaseInterface* broadphase, btConstraintSolver* solver,
               btCollisionConfiguration* config);
  // The bounds of awake bodies and of the triggers riding on bodies.
  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  const std::vector<std::unique_ptr<BodyProxy>>* bodies_;
};

}  // namespace eng
