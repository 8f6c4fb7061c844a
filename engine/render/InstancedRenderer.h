#pragma once
// Many copies of one mesh and material under one object, for repeated scenery (trees, rocks,
// posts): each instance a position, rotation and scale relative to the object. In a scene:
// "positions", "rotations" (Euler degrees) and "scales" lists, shorter lists repeat their last
// value; in code, add() and clear(). Every other field is a MeshRenderer's.
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace eng {

class InstancedRenderer : public MeshRenderer {
  WS_COMPONENT(InstancedRenderer)
 public:
  std::vector<Vec3> positions;
  std::vector<Vec3> rotations;
  std::vector<Vec3> scales;

  void add(const Vec3& position, const Quat& rotation = kIdentity, const Vec3& scale = Vec3(1));
  void add(const Mat4& local);
  void clear();
  size_t count() const { return instancesUpToDate() ? matrices_.size() : positions.size(); }
  // After changing the lists in code.
  void refresh() { fromLists_ = false; }

  const std::vector<Mat4>* localInstances() const override;

 private:
  bool instancesUpToDate() const { return fromLists_; }

  mutable std::vector<Mat4> matrices_;
  mutable bool fromLists_ = false;  // matrices_ made from the lists
};

}  // namespace eng
