#pragma once
// Bullet's dispatcher with the engine's near callback: during the simulation it skips trigger
// pairs (they are tested after the step, at the poses the step produced) and pairs whose layers
// ignore each other (their old contacts are dropped, so a switch acts at the next step).
#include <btBulletCollisionCommon.h>

#include "engine/physics/LayerMatrix.h"

namespace eng {

class PhysicsDispatcher : public btCollisionDispatcher {
 public:
  PhysicsDispatcher(btCollisionConfiguration* config, const LayerMatrix& layers);
  const LayerMatrix& layers() const { return *layers_; }
  // Whether the pair's layers may touch; when not, its contacts are cleared.
  bool layersAllow(btBroadphasePair& pair) const;

 private:
  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);
  const LayerMatrix* layers_;
};

}  // namespace eng
