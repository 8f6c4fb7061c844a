#pragma once
// One world's motion-smoothing providers (its enabled physics bodies), in the order they were
// enabled. A provider adds itself when enabled and leaves when disabled, so the list only ever
// holds live providers of this world: another world in the same process never sees them.
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace eng {

class InterpolatedPoseProvider;
class World;

class PoseProviders : public WorldSystem {
 public:
  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);
  // The world's list; added on first use to a world built without systems.
  static PoseProviders& of(World& world);
  // Takes `provider` out of the world's list, if the world has one (a world being torn down
  // may have lost its systems already).
  static void removeFrom(World& world, InterpolatedPoseProvider& provider);

  void add(InterpolatedPoseProvider& provider);
  void remove(InterpolatedPoseProvider& provider);
  const std::vector<InterpolatedPoseProvider*>& providers() const { return providers_; }

 private:
  std::vector<InterpolatedPoseProvider*> providers_;
};

}  // namespace eng
