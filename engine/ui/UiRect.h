#pragma once
// An axis-aligned rectangle: the lower-left corner and the size, as the UI rectangles of common
// engines report it (`rect.x` is the left edge relative to the pivot, y up).
#include "engine/math/Math.h"

namespace eng {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  static UiRect minMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a point on the border of two touching rectangles hits both.
  bool contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  // The point at normalised position t (0,0 lower-left .. 1,1 upper-right).
  Vec2 at(Vec2 t) const { return {x + width * t.x, y + height * t.y}; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace eng
