/*
 * Keeps the instances of one mesh both as editable lists and as ready matrices. fromLists_ says
 * whether the matrices are current; when it is false, localInstances() rebuilds them from the
 * lists. Code that edits the lists directly must call refresh() afterwards, or the old matrices
 * stay in use.
 */
#include "engine/render/InstancedRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

WS_REGISTER(InstancedRenderer) {
  t.base<MeshRenderer>()
      .field("positions", &InstancedRenderer::positions)
      .field("rotations", &InstancedRenderer::rotations)
      .field("scales", &InstancedRenderer::scales);
}

namespace {

// Scales, then rotates, then moves: with scale 2, no rotation and position (5, 0, 0), the point
// (1, 0, 0) lands at (7, 0, 0).
Mat4 compose(const Vec3& p, const Quat& r, const Vec3& s) {
  Mat4 m = glm::mat4_cast(r);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(p, 1);
  return m;
}

template <typename T>
T pick(const std::vector<T>& list, size_t i, T fallback) {
  if (list.empty()) return fallback;
  // With five positions and two scales, instances 1 to 4 all use scales[1].
  return list[std::min(i, list.size() - 1)];
}

}  // namespace

void InstancedRenderer::add(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  positions.push_back(position);
  rotations.push_back(toEuler(rotation));
  scales.push_back(scale);
  // Stale matrices are left alone, since the next localInstances() rebuilds them all.
  if (fromLists_) matrices_.push_back(compose(position, rotation, scale));
}

void InstancedRenderer::add(const Mat4& local) {
  // Bring the matrices up to date first, or the one pushed below would be lost in the next
  // rebuild.
  localInstances();
  // Keep the lists in step so count() and a later refresh() agree.
  positions.push_back(Vec3(local[3]));
  rotations.push_back(toEuler(glm::quat_cast(glm::mat3(glm::normalize(Vec3(local[0])),
                                                       glm::normalize(Vec3(local[1])),
                                                       glm::normalize(Vec3(local[2]))))));
  scales.push_back({glm::length(Vec3(local[0])), glm::length(Vec3(local[1])), glm::length(Vec3(local[2]))});
  // Stored exactly as given; after a refresh() it is recomposed from position, rotation and scale,
  // so any shear is dropped.
  matrices_.push_back(local);
}

void InstancedRenderer::clear() {
  positions.clear();
  rotations.clear();
  scales.clear();
  matrices_.clear();
  fromLists_ = true;
}

const std::vector<Mat4>* InstancedRenderer::localInstances() const {
  if (!fromLists_) {
    matrices_.clear();
    matrices_.reserve(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
      matrices_.push_back(compose(positions[i], fromEuler(pick(rotations, i, Vec3(0))), pick(scales, i, Vec3(1))));
    fromLists_ = true;
  }
  return &matrices_;
}

}  // namespace eng
