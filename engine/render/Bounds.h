#pragma once
// An axis-aligned box: a mesh's extent in its own space.
#include <algorithm>

#include "engine/math/Math.h"

namespace eng {

struct Bounds {
  Vec3 min{0};
  Vec3 max{0};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  float radius() const { return glm::length(extents()); }  // of the enclosing sphere
  bool contains(const Vec3& p, float eps = 1e-5f) const {
    return p.x >= min.x - eps && p.y >= min.y - eps && p.z >= min.z - eps &&
           p.x <= max.x + eps && p.y <= max.y + eps && p.z <= max.z + eps;
  }
};

}  // namespace eng
