#pragma once
// Motion smoothing: a physics body flagged for it is drawn, with everything under it (a camera
// parented to it too), at the pose interpolated between its last two physics steps. The physics
// body implements this interface and, while enabled, stands in its world's PoseProviders list;
// the renderer asks each provider of its own world every frame. Deliberately free of the engine
// core, so physics depends on nothing here but this header and PoseProviders.h.
#include "engine/math/Math.h"

namespace eng {

class InterpolatedPoseProvider {
 public:
  virtual ~InterpolatedPoseProvider() = default;

  // The world pose at `alpha` (0 = the previous physics step, 1 = the latest) of the object
  // this provider sits on; false when it does not smooth (not flagged, asleep, kinematic...).
  virtual bool interpolatedWorldPose(float alpha, Vec3& position, Quat& rotation) = 0;
};

}  // namespace eng
