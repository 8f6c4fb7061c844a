#pragma once
// A world position and rotation without scale: what a physics body has.
#include "engine/math/Math.h"

namespace eng {

struct Pose {
  Vec3 position{0};
  Quat rotation{kIdentity};
};

}  // namespace eng
