#pragma once
// A terrain's drawn grid cut into square tiles, each with levels of detail: level L keeps every
// 2^L-th grid line of the tile (and always its last), level 0 is the full grid. Tiles share
// their edge vertices with the grid, and every tile hangs a skirt from its edges (a strip down
// by more than any level's edge differs from another's, facing out of the tile), so where
// neighbours are drawn at different levels the seam never opens. Drawing picks a level by distance and skips tiles out
// of view; the collider keeps the whole grid.
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/MeshData.h"

namespace eng {

class TerrainTiles {
 public:
  static constexpr int kTileCells = 32;  // grid cells along a tile's side
  static constexpr int kLevels = 4;      // of detail: 0 (full) to 3 (every 8th line)
  // Level 0 reaches this many cells from the camera; each further level twice as far.
  static constexpr float kDetailCells = 32;

  struct Tile {
    std::shared_ptr<const MeshData> mesh;  // submesh L is level L, skirt included
    Bounds bounds;                         // of the tile and its skirt, terrain space
    float skirtDepth = 0;
  };

  // `grid` is the whole terrain mesh: (cellsX + 1) x (cellsZ + 1) vertices row by row along x.
  TerrainTiles(const MeshData& grid, int cellsX, int cellsZ, int tileCells = kTileCells);

  const std::vector<Tile>& tiles() const { return tiles_; }
  float cellSize() const { return cellSize_; }
  // The level to draw a tile at, `distance` from the camera to its nearest point.
  int levelFor(float distance) const;

 private:
  Tile buildTile(const MeshData& grid, int c0, int r0, int cols, int rows) const;

  int cellsX_, cellsZ_;
  float cellSize_ = 1;
  std::vector<Tile> tiles_;
};

}  // namespace eng
