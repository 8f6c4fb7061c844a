/*
 * Forwards each call to the world's physics system, looked up anew every time, so nothing is
 * cached between worlds. When there is no system, setters return quietly and queries give a
 * neutral answer.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"

namespace eng {

PhysicsSystem* Physics::of(const World& world) { return world.system<PhysicsSystem>(); }

void Physics::ignoreLayerCollision(World& world, int a, int b, bool ignore) {
  if (PhysicsSystem* p = of(world)) p->ignoreLayerCollision(a, b, ignore);
}

bool Physics::getIgnoreLayerCollision(const World& world, int a, int b) {
  PhysicsSystem* p = of(world);
  // False without a system. With one, a layer outside 0..31 reads as ignored, because
  // LayerMatrix::collides is false for it.
  return p && p->getIgnoreLayerCollision(a, b);
}

Vec3 Physics::gravity(const World& world) {
  PhysicsSystem* p = of(world);
  return p ? p->gravity() : Vec3{0};
}

void Physics::setGravity(World& world, const Vec3& g) {
  if (PhysicsSystem* p = of(world)) p->setGravity(g);
}

std::optional<RaycastHit> Physics::raycast(World& world, const Vec3& origin, const Vec3& direction,
                                           float maxDistance, std::uint32_t layerMask,
                                           bool hitTriggers) {
  PhysicsSystem* p = of(world);
  if (!p) return std::nullopt;
  return p->raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

}  // namespace eng
