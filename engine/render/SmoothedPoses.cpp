/*
 * Each update() rebuilds the offset list from the enabled providers, and worldMatrix() then
 * applies it, so update() has to run first in a frame.
 */
#include "engine/render/SmoothedPoses.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/PoseProviders.h"
#include "engine/render/PoseSmoothing.h"

namespace eng {

void SmoothedPoses::update(World& world) {
  // Cleared before the early returns, so a frame without providers keeps no stale offsets.
  offsets_.clear();
  auto* list = world.system<PoseProviders>();
  if (!list || list->providers().empty()) return;
  auto alpha = static_cast<float>(world.physicsAlpha());
  for (InterpolatedPoseProvider* p : list->providers()) {
    auto* c = dynamic_cast<Component*>(p);
    if (!c || !c->isActiveAndEnabled()) continue;
    Vec3 pos;
    Quat rot;
    if (!p->interpolatedWorldPose(alpha, pos, rot)) continue;
    const Transform& t = c->transform();
    // Interpolated pose times the inverse of the current one (scale cancels out).
    Mat4 offset = glm::translate(Mat4(1), pos) * glm::mat4_cast(rot * glm::inverse(t.rotation())) *
                  glm::translate(Mat4(1), -t.position());
    offsets_.emplace_back(&c->gameObject(), offset);
  }
}

Mat4 SmoothedPoses::worldMatrix(const Transform& t) const {
  if (offsets_.empty()) return t.localToWorld();
  // The nearest listed ancestor, or the object itself, wins and offsets never stack. With a body
  // at x = 2 interpolated to 1.5, its child at 3 is drawn at 2.5.
  for (const Transform* a = &t; a; a = a->parent())
    for (const auto& [obj, offset] : offsets_)
      if (&a->gameObject() == obj) return offset * t.localToWorld();
  return t.localToWorld();
}

}  // namespace eng
