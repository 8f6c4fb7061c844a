#pragma once
// Motion smoothing: a physics body flagged for it is drawn, with everything under it (a camera
// parented to it too), at the pose interpolated between its last two physics steps. The physics
// body implements this interface; the renderer finds live providers through live() and asks
// each one every frame. Deliberately free of the engine core, so physics depends on nothing here
// but this header.
#include <vector>

#include "engine/math/Math.h"

namespace eng {

class InterpolatedPoseProvider {
 public:
  InterpolatedPoseProvider();
  InterpolatedPoseProvider(const InterpolatedPoseProvider&);
  InterpolatedPoseProvider& operator=(const InterpolatedPoseProvider&) = default;
  virtual ~InterpolatedPoseProvider();

  // The world pose at `alpha` (0 = the previous physics step, 1 = the latest) of the object
  // this provider sits on; false when it does not smooth (not flagged, asleep, kinematic...).
  virtual bool interpolatedWorldPose(float alpha, Vec3& position, Quat& rotation) = 0;

  // Every provider alive in the process, in creation order.
  static const std::vector<InterpolatedPoseProvider*>& live();
};

}  // namespace eng
