#include "engine/render/StreakField.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kTailWidthShare = 0.25f;  // the tail is this much of the head's width
constexpr float kFadeBand = 0.1f;         // strength over which one more streak fades in
constexpr float kReferenceHeight = 1080;  // pixels the style's width is given for

// A well-mixed number in [0, 1) for (seed, streak, cycle, channel): no generator state, so a
// streak's look never depends on what was drawn before it.
float hashUnit(std::uint64_t seed, std::uint64_t streak, std::uint64_t cycle, std::uint64_t channel) {
  std::uint64_t z = seed ^ (streak * 0x9E3779B97F4A7C15ull) ^ (cycle * 0xC2B2AE3D27D4EB4Full) ^
                    (channel * 0x165667B19E3779F9ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// An angle (radians, 0 = right) in one of the two side sectors the style leaves open.
float sideAngle(const StreakStyle& style, float u) {
  const float halfSector = std::max(0.0f, 90 - style.clearAngle) * kDeg2Rad;
  const bool left = u >= 0.5f;
  const float along = (left ? u - 0.5f : u) * 4 - 1;  // -1..1 within the sector
  return (left ? kPi : 0) + along * halfSector;
}

}  // namespace

StreakField::Streak StreakField::streak(const StreakStyle& style, int i, float strength, double travel, int width,
                                        int height) {
  Streak s;
  const auto id = static_cast<std::uint64_t>(i);
  // Streaks join one by one as the strength grows, each fading in over a band.
  const float joinsAt = 0.9f * static_cast<float>(i) / static_cast<float>(std::max(1, style.count));
  const float shown = std::clamp((strength - joinsAt) / kFadeBand, 0.0f, 1.0f);
  if (shown <= 0) return s;
  const double rate = 0.8 + 0.6 * hashUnit(style.seed, id, 0, 0);
  const double cycles = travel * rate + hashUnit(style.seed, id, 0, 1);
  const auto cycle = static_cast<std::uint64_t>(std::floor(std::max(0.0, cycles)));
  const float phase = static_cast<float>(cycles - std::floor(cycles));  // 0..1 along the path
  const float angle = sideAngle(style, hashUnit(style.seed, id, cycle, 2));
  const float span = style.outerRadius - style.innerRadius;
  const float headR = style.innerRadius + span * phase;
  const float tailR = std::max(style.innerRadius, headR - span * style.length * (0.4f + 0.6f * strength));
  const Vec2 half{0.5f * static_cast<float>(width), 0.5f * static_cast<float>(height)};
  const Vec2 dir{std::cos(angle) * half.x, std::sin(angle) * half.y};
  s.head = half + dir * headR;
  s.tail = half + dir * tailR;
  // Born and dying faded, so no streak pops in or out.
  const float life = std::sin(kPi * phase);
  s.alpha = style.opacity * shown * life * (0.6f + 0.4f * hashUnit(style.seed, id, cycle, 3));
  return s;
}

bool StreakField::clipToBand(const StreakStyle& style, int height, Streak& s) {
  const float half = 0.5f * static_cast<float>(height);
  const float lo = half * (1 + style.bandBottom), hi = half * (1 + style.bandTop);
  const float fade = std::max(1.0f, half * style.bandFade);
  // Along the streak from tail (0) to head (1); alpha grows linearly from the tail's.
  float s0 = 0, s1 = 1;
  const float y0 = s.tail.y, dy = s.head.y - s.tail.y;
  if (std::abs(dy) < 1e-4f) {
    if (y0 < lo || y0 > hi) return false;
  } else {
    const float a = (lo - y0) / dy, b = (hi - y0) / dy;
    s0 = std::max(s0, std::min(a, b));
    s1 = std::min(s1, std::max(a, b));
    if (s1 <= s0) return false;
  }
  auto edge = [&](float y) { return std::clamp(std::min(y - lo, hi - y) / fade, 0.0f, 1.0f); };
  const Vec2 tail = s.tail, along = s.head - s.tail;
  const float headAlpha = s.alpha, tailAlpha = s.tailAlpha;
  s.tail = tail + along * s0;
  s.head = tail + along * s1;
  s.tailAlpha = (tailAlpha + (headAlpha - tailAlpha) * s0) * edge(s.tail.y);
  s.alpha = (tailAlpha + (headAlpha - tailAlpha) * s1) * edge(s.head.y);
  return true;
}

void StreakField::addQuad(const Streak& s, float headWidth, std::vector<StreakVertex>& out) {
  const Vec2 along = s.head - s.tail;
  const float len = glm::length(along);
  if (len < 0.5f) return;
  const Vec2 side = Vec2{-along.y, along.x} / len * 0.5f;
  const Vec2 h = side * headWidth, t = side * (headWidth * kTailWidthShare);
  const StreakVertex h0{s.head - h, s.alpha}, h1{s.head + h, s.alpha};
  const StreakVertex t0{s.tail - t, s.tailAlpha}, t1{s.tail + t, s.tailAlpha};
  out.insert(out.end(), {t0, h0, h1, t0, h1, t1});
}

void StreakField::build(const StreakStyle& style, float strength, double travel, int width, int height,
                        std::vector<StreakVertex>& out) {
  strength = std::clamp(strength, 0.0f, 1.0f);
  if (strength <= 0 || width <= 0 || height <= 0) return;
  const float headWidth = std::max(1.0f, style.width * static_cast<float>(height) / kReferenceHeight);
  for (int i = 0; i < style.count; ++i) {
    Streak s = streak(style, i, strength, travel, width, height);
    if (s.alpha > 0.002f && clipToBand(style, height, s) && std::max(s.alpha, s.tailAlpha) > 0.002f)
      addQuad(s, headWidth, out);
  }
}

}  // namespace eng
