#pragma once
// Runs every tween of a world, once a frame, after delayed calls and routines and before
// animation. Scaled tweens follow the frame's scaled time (they stand still at time scale 0),
// real-time ones the unscaled time.
//
// A tween belongs to its object: it stops silently when the object is destroyed, and it keeps
// running while the object is inactive (as in common tween libraries: a panel faded out and
// switched off still ends where its tween was heading). Game code uses eng::Tween (Tween.h);
// this is the store behind it.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/tween/TweenRecord.h"

namespace eng {

class TweenSystem : public WorldSystem {
 public:
  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);

  // A new live tween of `kind` on `target`, to be configured through find().
  TweenId add(TweenKind kind, GameObject& target, float duration);
  // Null once the tween finished or was cancelled.
  TweenRecord* find(TweenId id);
  const TweenRecord* find(TweenId id) const;

  bool cancel(TweenId id);
  int cancel(const GameObject& target);  // how many were stopped
  void cancelAll();
  bool isTweening(const GameObject& target) const;
  size_t runningCount() const { return live_; }

  // One tween pass with these clocks; the frame calls it through onAfterRoutines.
  void advanceAll(float scaledDt, float realDt);

  void onAfterRoutines(World& world) override;
  void onShutdown(World& world) override;

 private:
  void advance(size_t slot, float dt);
  void finish(size_t slot);
  void release(size_t slot);
  void recycle(size_t slot);

  // A deque: records never move, so a callback that starts a tween mid-pass leaves every
  // reference (and the callback itself) where it was.
  std::deque<TweenRecord> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> releasedInPass_;  // cleared once the pass is over
  std::uint32_t pass_ = 0;
  bool inPass_ = false;
  size_t live_ = 0;
};

}  // namespace eng
