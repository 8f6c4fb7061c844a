#pragma once
// The physics settings and queries of a world, for game code:
//   eng::Physics::ignoreLayerCollision(world(), 8, 8, true);
//   if (auto hit = eng::Physics::raycast(world(), origin, kForward, 50)) ...
// Without a physics system (a world built with no systems) the calls do nothing and raycasts
// find nothing.
#include <cstdint>
#include <optional>

#include "engine/math/Math.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class World;

class Physics {
 public:
  static PhysicsSystem* of(const World& world);

  static void ignoreLayerCollision(World& world, int a, int b, bool ignore = true);
  static bool getIgnoreLayerCollision(const World& world, int a, int b);
  static Vec3 gravity(const World& world);
  static void setGravity(World& world, const Vec3& g);
  static std::optional<RaycastHit> raycast(World& world, const Vec3& origin, const Vec3& direction,
                                           float maxDistance = PhysicsSystem::kUnlimited,
                                           std::uint32_t layerMask = PhysicsSystem::kAllLayers,
                                           bool hitTriggers = false);
};

}  // namespace eng
