/*
 * Owns the physics scene and creates it the first time scene() is called, which colliders, bodies
 * and joints do on enabling. Until then, steps and raycasts return early without creating it.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/World.h"
#include "engine/physics/bullet/PhysicsScene.h"

namespace eng {

WS_REGISTER_SYSTEM(PhysicsSystem, 50)

std::unique_ptr<WorldSystem> PhysicsSystem::create(World& world, const WorldOptions&) {
  return std::make_unique<PhysicsSystem>(world);
}

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {}

// Defaulted here because unique_ptr needs the complete PhysicsScene to delete it, and the header
// only declares that class.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsScene& PhysicsSystem::scene() {
  if (!scene_) scene_ = std::make_unique<PhysicsScene>(*this);
  return *scene_;
}

void PhysicsSystem::onPhysicsStep(World&, float dt) {
  if (scene_) scene_->step(dt);
}

std::optional<RaycastHit> PhysicsSystem::raycast(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 bool hitTriggers) {
  if (!scene_) return std::nullopt;  // nothing registered yet, nothing to hit
  return scene_->raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

}  // namespace eng
