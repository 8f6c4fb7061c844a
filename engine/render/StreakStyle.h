#pragma once
// How screen streaks look: thin lines running out from the centre of the view towards its
// edges, as wind rushing past. Positions are shares of the half width and half height from the
// centre (1 reaches the middle of an edge), so the pattern keeps its shape on any screen.
#include <cstdint>

#include "engine/math/Math.h"

namespace eng {

struct StreakStyle {
  int count = 28;               // streaks at full strength
  std::uint64_t seed = 1;       // same seed, same streaks
  float innerRadius = 0.55f;    // where a streak is born; keeps the centre of the view clear
  float outerRadius = 1.3f;     // where it dies (past the edge, so it runs off screen)
  float length = 0.4f;          // share of inner..outer a streak spans at full strength
  float width = 4;              // pixels at its head on a 1080-pixel-high screen
  float opacity = 0.6f;         // 0..1 at the head of a full-strength streak
  float clearAngle = 35;        // degrees either side of straight up and down left empty
  float cyclesPerSecond = 1.4f; // how often a streak crosses its path at full strength
  // The band streaks are drawn in (shares of the half height, up from the centre); they fade
  // out over bandFade towards both limits, so rows of controls above and below stay clear.
  float bandBottom = -0.62f;
  float bandTop = 0.5f;
  float bandFade = 0.1f;
  Color color{1, 1, 1, 1};
};

}  // namespace eng
