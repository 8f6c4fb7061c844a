#pragma once
// Wind streaks over the 3D view, under the UI: a game sets their strength (0 none .. 1 full)
// every frame from whatever it likes (speed, say). They travel on the world's scaled clock, so
// they stand still while the game is paused, and go out at every scene load. Headless worlds
// have the system too, so what would be drawn can be read (streaks()) without a window.
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/StreakField.h"
#include "engine/render/StreakStyle.h"

namespace eng {

class StreakRenderer;

class ScreenStreaks : public WorldSystem, public RenderOverlay {
 public:
  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);
  static ScreenStreaks* of(World& world);  // null in a world built with no systems
  ScreenStreaks();
  ~ScreenStreaks() override;

  void setStrength(float s);  // clamped to 0..1
  float strength() const { return strength_; }
  StreakStyle& style() { return style_; }
  double travel() const { return travel_; }  // cycles run so far

  // This moment's streaks on a screen of the given size (what drawOverlay draws).
  std::vector<StreakVertex> streaks(int width, int height) const;

  void onAfterRoutines(World& world) override;
  void onSceneLoaded(World& world, int index) override;
  void onShutdown(World& world) override;
  void drawOverlay(World& world, const ViewportInfo& viewport) override;
  int overlayOrder() const override { return 50; }  // before the UI (100), so it stays on top

 private:
  StreakStyle style_;
  float strength_ = 0;
  double travel_ = 0;
  std::vector<StreakVertex> scratch_;
  std::unique_ptr<StreakRenderer> renderer_;
};

}  // namespace eng
