#pragma once
// One physics world per World (Bullet underneath), stepped at every fixed step after the
// components' physics-step hooks: bodies are synced from their transforms, the simulation runs
// one 0.02 s step, dynamic bodies write their poses back, and trigger enter and exit calls go
// out to both objects of each overlap. The Bullet world is made on first use, so worlds with
// no physics cost nothing.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/WorldSystem.h"
#include "engine/math/Math.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class PhysicsScene;
class World;
struct WorldOptions;

class PhysicsSystem : public WorldSystem {
 public:
  static constexpr std::uint32_t kAllLayers = ~0u;
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  void onPhysicsStep(World& world, float dt) override;

  const Vec3& gravity() const { return gravity_; }  // m/s^2
  void setGravity(const Vec3& g) { gravity_ = g; }
  LayerMatrix& layers() { return layers_; }
  const LayerMatrix& layers() const { return layers_; }
  void ignoreLayerCollision(int a, int b, bool ignore = true) { layers_.setIgnore(a, b, ignore); }
  bool getIgnoreLayerCollision(int a, int b) const { return layers_.ignores(a, b); }

  // The nearest collider along the ray whose layer is in layerMask; triggers only if asked.
  // A ray starting inside a shape does not hit that shape.
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                    float maxDistance = kUnlimited,
                                    std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);

  // The sweep of a fast trigger is skipped when it moved farther than this in one step: such a
  // jump is a teleport (continue from a save point), not a flight through the level.
  float maxSweepDistance() const { return maxSweepDistance_; }  // m
  void setMaxSweepDistance(float m) { maxSweepDistance_ = m; }

  // Physics-layer bookkeeping (not for game code): made on first call.
  PhysicsScene& scene();
  bool hasScene() const { return scene_ != nullptr; }

 private:
  World& world_;
  Vec3 gravity_{0, -9.81f, 0};
  LayerMatrix layers_;
  float maxSweepDistance_ = 25;
  std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace eng
