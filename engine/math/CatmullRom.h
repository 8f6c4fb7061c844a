#pragma once
// A smooth curve through every given point in order: centripetal Catmull-Rom (alpha 0.5),
// which neither loops nor cusps on unevenly spaced points. The ends are extended by mirrored
// ghost points. point(u) walks the curve at (nearly) even speed by arc length, and point(1) is
// exactly the last point.
#include <vector>

#include "engine/math/Math.h"

namespace eng {

class CatmullRom {
 public:
  // Consecutive duplicate points are merged. samplesPerSegment sets the arc-length table.
  explicit CatmullRom(std::vector<Vec3> points, float alpha = 0.5f, int samplesPerSegment = 64);

  // u in [0, 1] of the whole length (clamped); 0 gives the first point, 1 the last, exactly.
  Vec3 point(float u) const;
  // The curve of one segment, between points[segment] and points[segment + 1], at its own
  // parameter s in [0, 1] (not even speed).
  Vec3 segmentPoint(int segment, float s) const;

  const std::vector<Vec3>& points() const { return points_; }
  int segmentCount() const { return static_cast<int>(points_.size()) - 1; }
  float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

 private:
  Vec3 control(int index) const;  // the points, with mirrored ghosts at -1 and size()
  void buildLengthTable();

  std::vector<Vec3> points_;
  float alpha_;
  int samples_;
  std::vector<float> lengths_;  // arc length at each sample, segment by segment; starts at 0
};

}  // namespace eng
