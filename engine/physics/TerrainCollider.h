#pragma once
// A height field for terrain: a grid of heights starting at the object's origin and running
// along +x and +z. Always static (it follows its transform if moved). A trigger that ends a step
// below the surface, inside the grid, touches it: the surface has no thickness to hit.
// A scene gives the heights inline ("heights") or names a 16-bit grey PNG of countX x countZ
// samples ("heightMap", read with the file) whose samples run over "heightRange".
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"

namespace eng {

class TerrainCollider : public Collider {
  WS_COMPONENT(TerrainCollider)
 public:
  // countX * countZ heights (m), index z * countX + x; cell = spacing along x and z (m).
  // False (and a logged error) when the sizes do not match or the grid is smaller than 2 x 2.
  bool setHeights(int countX, int countZ, std::vector<float> heights, Vec2 cell);
  int countX() const { return countX_; }
  int countZ() const { return countZ_; }
  const Vec2& cell() const { return cell_; }
  const std::vector<float>& heights() const { return heights_; }
  // The surface height over a point in the object's local space, or nothing outside the grid.
  // Follows the same triangle split as the collision shape.
  std::optional<float> localHeightAt(float x, float z) const;
  bool valid() const;
  ShapeDesc shapeDesc() const override;

 private:
  void loadHeightMap();  // throws LoadError
  float sample(int x, int z) const {
    return heights_.at(static_cast<size_t>(z) * static_cast<size_t>(countX_) + static_cast<size_t>(x));
  }

  std::vector<float> heights_;
  int countX_ = 0;
  int countZ_ = 0;
  Vec2 cell_{1, 1};
  AssetPath heightMap_;
  // m: the heights of samples 0 and 65535; no default, a height map needs its range given.
  Vec2 heightRange_{std::numeric_limits<float>::quiet_NaN()};
};

}  // namespace eng
