#pragma once
// The frame's motion-smoothing offsets: for every object of the world whose physics body gives
// an interpolated pose, the change from its current pose to the interpolated one. Anything
// drawn under such an object (a camera too) is moved by the same change.
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

class GameObject;
class Transform;
class World;

class SmoothedPoses {
 public:
  // Asks every provider of this world (its PoseProviders) for its pose at the world's physics
  // fraction.
  void update(World& world);
  bool empty() const { return offsets_.empty(); }
  // The world matrix to draw `t` with.
  Mat4 worldMatrix(const Transform& t) const;

 private:
  std::vector<std::pair<const GameObject*, Mat4>> offsets_;
};

}  // namespace eng
