/*
 * Steps the signed-in animators by index over a list of raw pointers. Signing out only empties a
 * slot, so handlers can do it in mid-loop; compact closes the gaps before and after the loop.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace eng {

std::unique_ptr<WorldSystem> AnimSystem::create(World&, const WorldOptions&) {
  return std::make_unique<AnimSystem>();
}

void AnimSystem::onAfterRoutines(World& world) { update(world.time().deltaTime); }

void AnimSystem::update(float dt) {
  if (dt <= 0) return;
  compact();
  // An event may enable another animator (appended: it plays from the next frame) or disable
  // one (its slot empties).
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->update(dt);
  compact();
}

void AnimSystem::add(Animator& a) {
  if (a.systemSlot_ >= 0) return;
  a.systemSlot_ = static_cast<int>(animators_.size());
  animators_.push_back(&a);
}

// Does nothing for an animator that is not in its recorded slot, so a second call does not count a
// hole twice.
void AnimSystem::remove(Animator& a) {
  const auto slot = static_cast<std::size_t>(a.systemSlot_);
  if (a.systemSlot_ < 0 || slot >= animators_.size() || animators_[slot] != &a) return;
  animators_[slot] = nullptr;
  a.systemSlot_ = -1;
  ++holes_;
}

// Slots must be renumbered after the erase: [A, null, C] becomes [A, C], and C moves from slot 2
// to 1.
void AnimSystem::compact() {
  if (holes_ == 0) return;
  std::erase(animators_, nullptr);
  for (std::size_t i = 0; i < animators_.size(); ++i)
    animators_[i]->systemSlot_ = static_cast<int>(i);
  holes_ = 0;
}

WS_REGISTER_SYSTEM(AnimSystem, 200)

}  // namespace eng
