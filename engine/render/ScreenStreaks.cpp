#include "engine/render/ScreenStreaks.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/StreakRenderer.h"

namespace eng {

namespace {
constexpr float kRestingPace = 0.5f;  // travel speed at strength 0, as a share of the full pace
}

std::unique_ptr<WorldSystem> ScreenStreaks::create(World&, const WorldOptions&) {
  return std::make_unique<ScreenStreaks>();
}

ScreenStreaks* ScreenStreaks::of(World& world) { return world.system<ScreenStreaks>(); }

ScreenStreaks::ScreenStreaks() = default;
ScreenStreaks::~ScreenStreaks() = default;

void ScreenStreaks::setStrength(float s) { strength_ = std::clamp(s, 0.0f, 1.0f); }

std::vector<StreakVertex> ScreenStreaks::streaks(int width, int height) const {
  std::vector<StreakVertex> out;
  StreakField::build(style_, strength_, travel_, width, height, out);
  return out;
}

void ScreenStreaks::onAfterRoutines(World& world) {
  // Faster wind runs faster streaks; the pace is integrated so a change of strength never
  // makes them jump.
  travel_ += static_cast<double>(world.time().deltaTime) * style_.cyclesPerSecond * (kRestingPace + strength_);
}

void ScreenStreaks::onSceneLoaded(World&, int) { strength_ = 0; }

void ScreenStreaks::onShutdown(World&) {
  renderer_.reset();  // while the renderer's GL context still exists
}

void ScreenStreaks::drawOverlay(World&, const ViewportInfo& viewport) {
  if (strength_ <= 0) return;
  scratch_.clear();
  StreakField::build(style_, strength_, travel_, viewport.width, viewport.height, scratch_);
  if (scratch_.empty()) return;
  if (!renderer_) renderer_ = std::make_unique<StreakRenderer>();
  renderer_->draw(scratch_, viewport, style_.color);
}

WS_REGISTER_SYSTEM(ScreenStreaks, 850)

}  // namespace eng
