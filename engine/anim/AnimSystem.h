#pragma once
// Steps every enabled Animator once a frame, after the tweens, by the scaled frame time: at time
// scale 0 nothing plays. Animators sign themselves in when enabled and out when disabled.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace eng {

class Animator;

class AnimSystem : public WorldSystem {
 public:
  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);

  void onAfterRoutines(World& world) override;
  // One step of every enabled animator by `dt` scaled seconds.
  void update(float dt);

  void add(Animator& a);
  void remove(Animator& a);  // safe while updating: the slot is emptied, compacted later
  std::size_t animatorCount() const { return animators_.size() - holes_; }

 private:
  void compact();

  std::vector<Animator*> animators_;
  std::size_t holes_ = 0;
};

}  // namespace eng
