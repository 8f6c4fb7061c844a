// The terrain as it is drawn: tiles whose full-detail level is exactly the whole grid, coarser
// levels that keep the grid's own vertices, and seams between neighbours at any two levels
// that a skirt always closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/render/TerrainRenderer.h"
#include "engine/render/TerrainTiles.h"
#include "harness/WorldFixture.h"

namespace {

using eng::MeshData;
using eng::TerrainTiles;
using eng::Vec3;

using Key = std::tuple<float, float, float>;
Key key(const Vec3& p) { return {p.x, p.y, p.z}; }

class TerrainTilesTest : public testing_support::WorldFixture {
 protected:
  // Rough ground (noise of five octaves over 70 m) on 75 cells: the last row and column of
  // tiles are narrower, and no level's stride divides them.
  eng::TerrainRenderer& rough() {
    auto& t = world().createObject("Ground").addComponent<eng::TerrainRenderer>();
    t.size = {750, 120, 750};
    t.cells = 75;
    t.noiseScale = 0.015f;
    t.seed = 7;
    return t;
  }

  // Triangles of one level of a tile, each as its three corners, the skirt left out (its lower
  // corners are not grid vertices).
  static std::vector<std::array<Key, 3>> surface(const MeshData& m, int level, const std::set<Key>& grid) {
    std::vector<std::array<Key, 3>> out;
    eng::Submesh s = m.submesh(level);
    for (std::uint32_t i = s.firstIndex; i < s.firstIndex + s.indexCount; i += 3) {
      std::array<Key, 3> t{key(m.positions[m.indices[i]]), key(m.positions[m.indices[i + 1]]),
                           key(m.positions[m.indices[i + 2]])};
      if (grid.count(t[0]) && grid.count(t[1]) && grid.count(t[2])) out.push_back(t);
    }
    return out;
  }
};

TEST_F(TerrainTilesTest, FullDetailTilesAreTheWholeGridAndCoarserLevelsKeepItsVertices) {
  eng::TerrainRenderer& t = rough();
  const MeshData& whole = *t.meshData();
  std::set<Key> grid;
  for (const Vec3& p : whole.positions) grid.insert(key(p));
  // Each triangle of the whole grid, wound as it is there.
  std::multiset<std::array<Key, 3>> expected;
  for (size_t i = 0; i < whole.indices.size(); i += 3)
    expected.insert({key(whole.positions[whole.indices[i]]), key(whole.positions[whole.indices[i + 1]]),
                     key(whole.positions[whole.indices[i + 2]])});
  std::multiset<std::array<Key, 3>> drawn;
  const TerrainTiles& tiles = t.tiles();
  ASSERT_EQ(tiles.tiles().size(), 9u);
  for (const TerrainTiles::Tile& tile : tiles.tiles()) {
    for (const auto& tri : surface(*tile.mesh, 0, grid)) drawn.insert(tri);
    for (const Vec3& p : tile.mesh->positions) {
      EXPECT_TRUE(tile.bounds.contains(p));
      if (!grid.count(key(p))) {
        EXPECT_LT(p.y, t.localHeight(p.x, p.z)) << "a skirt vertex hangs below the ground";
      }
    }
    for (int level = 1; level < TerrainTiles::kLevels; ++level) {
      auto coarse = surface(*tile.mesh, level, grid);
      EXPECT_FALSE(coarse.empty());
      auto finer = surface(*tile.mesh, level - 1, grid);
      EXPECT_LT(coarse.size(), finer.size()) << "level " << level;
    }
  }
  EXPECT_EQ(drawn, expected);
}

// Along every seam between neighbouring tiles, at every pair of levels, the higher edge's skirt
// reaches down past the lower edge, so no gap shows through.
TEST_F(TerrainTilesTest, SeamsCloseAtEveryPairOfLevels) {
  eng::TerrainRenderer& t = rough();
  const MeshData& whole = *t.meshData();
  std::set<Key> grid;
  for (const Vec3& p : whole.positions) grid.insert(key(p));
  const float cell = 10;
  // For a tile and level: along a line x = at (or z = at), the drawn edge's top and the
  // skirt's bottom at each full-detail vertex there, by the coordinate along the line.
  struct Edge {
    std::map<float, float> top, bottom;
  };
  auto edge = [&](const MeshData& m, int level, bool alongZ, float at) {
    Edge e;
    eng::Submesh s = m.submesh(level);
    for (std::uint32_t i = s.firstIndex; i < s.firstIndex + s.indexCount; ++i) {
      const Vec3& p = m.positions[m.indices[i]];
      if ((alongZ ? p.x : p.z) != at) continue;
      float along = alongZ ? p.z : p.x;
      if (grid.count(key(p))) e.top[along] = p.y;
      else e.bottom[along] = std::min(e.bottom.count(along) ? e.bottom[along] : p.y, p.y);
    }
    return e;
  };
  auto sample = [](const std::map<float, float>& line, float along) {
    auto hi = line.lower_bound(along);
    if (hi == line.end()) return std::prev(hi)->second;
    if (hi->first == along || hi == line.begin()) return hi->second;
    auto lo = std::prev(hi);
    return lo->second + (hi->second - lo->second) * (along - lo->first) / (hi->first - lo->first);
  };
  const auto& tiles = t.tiles().tiles();
  int seams = 0;
  for (size_t a = 0; a < tiles.size(); ++a)
    for (size_t b = 0; b < tiles.size(); ++b) {
      const eng::Bounds &ba = tiles[a].bounds, &bb = tiles[b].bounds;
      bool alongZ = ba.max.x == bb.min.x && ba.min.z == bb.min.z;  // b to the right of a
      bool alongX = ba.max.z == bb.min.z && ba.min.x == bb.min.x;  // b beyond a
      if (!alongZ && !alongX) continue;
      ++seams;
      float at = alongZ ? ba.max.x : ba.max.z;
      for (int la = 0; la < TerrainTiles::kLevels; ++la)
        for (int lb = 0; lb < TerrainTiles::kLevels; ++lb) {
          Edge ea = edge(*tiles[a].mesh, la, alongZ, at), eb = edge(*tiles[b].mesh, lb, alongZ, at);
          ASSERT_FALSE(ea.top.empty());
          ASSERT_FALSE(eb.top.empty());
          float from = std::max(ea.top.begin()->first, eb.top.begin()->first);
          float to = std::min(ea.top.rbegin()->first, eb.top.rbegin()->first);
          for (float along = from; along <= to; along += cell) {
            float ha = sample(ea.top, along), hb = sample(eb.top, along);
            const Edge& higher = ha >= hb ? ea : eb;
            EXPECT_LE(sample(higher.bottom, along), std::min(ha, hb) + 1e-3f)
                << "seam at " << at << ", " << along << " between levels " << la << " and " << lb;
          }
        }
    }
  EXPECT_EQ(seams, 12);
}

// A skirt is seen only from across its seam, so it is one face, turned out of its tile: seen
// from the neighbour's side it is the front, seen from its own tile's side (where the tile's
// own ground hides it anyway) it is culled.
TEST_F(TerrainTilesTest, EverySkirtFaceLooksOutOfItsTile) {
  eng::TerrainRenderer& t = rough();
  std::set<Key> grid;
  for (const Vec3& p : t.meshData()->positions) grid.insert(key(p));
  for (const TerrainTiles::Tile& tile : t.tiles().tiles()) {
    const MeshData& m = *tile.mesh;
    Vec3 centre = tile.bounds.center();
    for (int level = 0; level < TerrainTiles::kLevels; ++level) {
      eng::Submesh s = m.submesh(level);
      int skirts = 0;
      for (std::uint32_t i = s.firstIndex; i < s.firstIndex + s.indexCount; i += 3) {
        const Vec3 &a = m.positions[m.indices[i]], &b = m.positions[m.indices[i + 1]], &c = m.positions[m.indices[i + 2]];
        if (grid.count(key(a)) && grid.count(key(b)) && grid.count(key(c))) continue;
        ++skirts;
        Vec3 front = glm::cross(b - a, c - a);  // as the grid's own fronts face up
        Vec3 out = (a + b + c) / 3.0f - centre;
        out.y = 0;
        EXPECT_GT(glm::dot(front, out), 0) << "a skirt face at " << a.x << ", " << a.z << " looks into its tile";
      }
      // Two triangles under each edge segment of the level, one face only.
      int segments = 0;
      int stride = 1 << level;
      int cols = static_cast<int>(std::lround((tile.bounds.max.x - tile.bounds.min.x) / 10));
      int rows = static_cast<int>(std::lround((tile.bounds.max.z - tile.bounds.min.z) / 10));
      for (int cells : {cols, cols, rows, rows}) segments += (cells + stride - 1) / stride;
      EXPECT_EQ(skirts, 2 * segments) << "level " << level;
    }
  }
}

TEST_F(TerrainTilesTest, DetailFallsWithDistanceAndIsFullUnderTheCamera) {
  eng::TerrainRenderer& t = rough();
  const TerrainTiles& tiles = t.tiles();
  float reach = TerrainTiles::kDetailCells * tiles.cellSize();
  EXPECT_EQ(tiles.levelFor(0), 0);
  EXPECT_EQ(tiles.levelFor(reach * 0.99f), 0);
  EXPECT_EQ(tiles.levelFor(reach * 1.01f), 1);
  EXPECT_EQ(tiles.levelFor(reach * 2.01f), 2);
  EXPECT_EQ(tiles.levelFor(1e9f), TerrainTiles::kLevels - 1);
}

}  // namespace
