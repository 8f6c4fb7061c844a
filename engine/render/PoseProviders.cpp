/*
 * Keeps a world's list of pose providers as one of its systems. of() creates the list when it is
 * absent, while removeFrom() only looks it up. The list holds plain pointers, so a provider must
 * be removed before it is destroyed.
 */
#include "engine/render/PoseProviders.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

std::unique_ptr<WorldSystem> PoseProviders::create(World&, const WorldOptions&) {
  return std::make_unique<PoseProviders>();
}

PoseProviders& PoseProviders::of(World& world) {
  if (auto* list = world.system<PoseProviders>()) return *list;
  world.addSystem(std::make_unique<PoseProviders>());
  return *world.system<PoseProviders>();
}

void PoseProviders::removeFrom(World& world, InterpolatedPoseProvider& provider) {
  if (auto* list = world.system<PoseProviders>()) list->remove(provider);
}

// Adding twice keeps one entry, so a single remove() is enough.
void PoseProviders::add(InterpolatedPoseProvider& provider) {
  if (std::find(providers_.begin(), providers_.end(), &provider) == providers_.end())
    providers_.push_back(&provider);
}

void PoseProviders::remove(InterpolatedPoseProvider& provider) { std::erase(providers_, &provider); }

WS_REGISTER_SYSTEM(PoseProviders, 880)

}  // namespace eng
