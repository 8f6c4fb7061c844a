/*
 * Holds a grid of terrain heights that comes from registered fields, from setHeights() or from an
 * image read by loadHeightMap(). One size test, gridFits(), guards both the setter and the height
 * query, so sample() is only reached with a full grid. shapeDesc() lends the grid to the shape
 * builder, while localHeightAt() answers height queries from the same samples without asking the
 * physics engine.
 */
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/HeightMap.h"

namespace eng {

WS_REGISTER(TerrainCollider) {
  describeCommon(t);
  t.field("heights", &TerrainCollider::heights_)
      .field("countX", &TerrainCollider::countX_)
      .field("countZ", &TerrainCollider::countZ_)
      .field("cell", &TerrainCollider::cell_, NumberRange::atLeast(0))
      .field("heightMap", &TerrainCollider::heightMap_, &TerrainCollider::loadHeightMap)
      .field("heightRange", &TerrainCollider::heightRange_);
}

namespace {
// The counts are widened before multiplying, so a large grid cannot overflow int. A NaN cell size
// fails the comparisons and is refused too.
bool gridFits(int countX, int countZ, size_t samples, Vec2 cell) {
  return countX >= 2 && countZ >= 2 && cell.x > 0 && cell.y > 0 &&
         samples == static_cast<size_t>(countX) * static_cast<size_t>(countZ);
}
}  // namespace

bool TerrainCollider::valid() const { return gridFits(countX_, countZ_, heights_.size(), cell_); }

bool TerrainCollider::setHeights(int countX, int countZ, std::vector<float> heights, Vec2 cell) {
  // Checked before anything is assigned, so a refused call leaves the previous grid in place.
  if (!gridFits(countX, countZ, heights.size(), cell)) {
    Log::errorf("TerrainCollider on '", gameObject().path(), "': needs at least 2 x 2 heights, ",
                "countX * countZ of them, and a positive cell size");
    return false;
  }
  heights_ = std::move(heights);
  countX_ = countX;
  countZ_ = countZ;
  cell_ = cell;
  shapeChanged();
  return true;
}

// Runs with the fields loaded: without a height map it returns at once and keeps any inline
// heights.
void TerrainCollider::loadHeightMap() {
  if (heightMap_.empty()) return;
  const std::string& name = heightMap_.path;
  if (!heights_.empty()) throw LoadError("give the heights either inline or as a height map, not both");
  // NaN is the default and means that no range was given.
  if (std::isnan(heightRange_.x)) throw LoadError("a height map needs its heightRange [low, high] (m)");
  if (heightRange_.y < heightRange_.x)
    throw LoadError("heightRange [low, high] has its high end below the low one");
  HeightMap map;
  std::string error;
  if (!HeightMap::load(world().contentDir() + "/" + name, map, &error)) throw LoadError(name + ": " + error);
  // The image never sets the grid size; it has to agree with the counts already held.
  if (map.width() != countX_ || map.height() != countZ_)
    throw LoadError(name + ": " + std::to_string(map.width()) + "x" + std::to_string(map.height()) +
                    " samples for a grid of countX " + std::to_string(countX_) + " by countZ " +
                    std::to_string(countZ_));
  heights_ = map.heights(heightRange_.x, heightRange_.y);
}

std::optional<float> TerrainCollider::localHeightAt(float x, float z) const {
  if (!valid()) return std::nullopt;
  const float gx = x / cell_.x;
  const float gz = z / cell_.y;
  // Written so that NaN is outside too: it must never become an index.
  const bool inside = gx >= 0 && gz >= 0 && gx <= static_cast<float>(countX_ - 1) &&
                      gz <= static_cast<float>(countZ_ - 1);
  if (!inside) return std::nullopt;
  // The last sample has no cell beyond it, so the far edge uses the last cell: with countX_ 5, gx
  // = 4 gives ix = 3 and fx = 1.
  const int ix = std::clamp(static_cast<int>(gx), 0, countX_ - 2);
  const int iz = std::clamp(static_cast<int>(gz), 0, countZ_ - 2);
  const float fx = gx - static_cast<float>(ix);
  const float fz = gz - static_cast<float>(iz);
  const float h00 = sample(ix, iz), h10 = sample(ix + 1, iz);
  const float h01 = sample(ix, iz + 1), h11 = sample(ix + 1, iz + 1);
  // Each cell is split along the diagonal from (x+1, z) to (x, z+1).
  if (fx + fz <= 1) return h00 + fx * (h10 - h00) + fz * (h01 - h00);
  // The far triangle is measured back from h11: fx = fz = 0.75 gives h11 plus a quarter of the
  // slope to each neighbour. On the diagonal both formulas agree, so the surface has no crack.
  return h11 + (1 - fx) * (h01 - h11) + (1 - fz) * (h10 - h11);
}

ShapeDesc TerrainCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeKind::Terrain;
  // Lent, not copied: the description must not outlive this collider or a change of its heights.
  d.heights = &heights_;
  d.countX = countX_;
  d.countZ = countZ_;
  d.cell = cell_;
  return d;
}

}  // namespace eng
