#pragma once
// The geometry of screen streaks at one moment: two triangles a streak, in drawable pixels
// (origin lower left), bright at the head and fading to nothing at the tail. A pure function of
// the style, the strength and the travelled distance, so a run shows the same streaks for the
// same seed, with or without a window.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/StreakStyle.h"

namespace eng {

struct StreakVertex {
  Vec2 pos{0};      // drawable pixels
  float alpha = 0;  // 0..1
};

class StreakField {
 public:
  static constexpr int kVerticesPerStreak = 6;

  // Appends the streaks shown at `strength` (0..1: none to the style's full count, length and
  // opacity) after `travel` cycles; nothing at strength 0 or on an empty screen.
  static void build(const StreakStyle& style, float strength, double travel, int width, int height,
                    std::vector<StreakVertex>& out);

 private:
  struct Streak {
    Vec2 head{0}, tail{0};  // pixels
    float alpha = 0;        // at the head
    float tailAlpha = 0;
  };
  // Streak i of the style, or one with alpha 0 when it does not show.
  static Streak streak(const StreakStyle& style, int i, float strength, double travel, int width, int height);
  // The part of the streak inside the style's band, faded towards its limits; false if none.
  static bool clipToBand(const StreakStyle& style, int height, Streak& s);
  static void addQuad(const Streak& s, float headWidth, std::vector<StreakVertex>& out);
};

}  // namespace eng
