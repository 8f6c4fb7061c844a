#pragma once
// Decides which broadphase pairs exist at all, from what never changes while both objects stay
// as they are (same body, static with static, triggers without a body). Layers are left to the
// near callback and the trigger pass, so a matrix switch needs no pair rebuild.
#include <btBulletCollisionCommon.h>

namespace eng {

class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace eng
