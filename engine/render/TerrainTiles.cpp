#include "engine/render/TerrainTiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

// The grid lines a level keeps across `cells` cells: every `stride`-th, and the last.
std::vector<int> keptLines(int cells, int stride) {
  std::vector<int> lines;
  for (int i = 0; i < cells; i += stride) lines.push_back(i);
  lines.push_back(cells);
  return lines;
}

// The largest height difference between an edge drawn at every kept line and the full edge,
// over the full edge's vertices (between them both are straight).
float edgeError(const std::vector<float>& heights, const std::vector<int>& kept) {
  float worst = 0;
  for (size_t k = 0; k + 1 < kept.size(); ++k) {
    int a = kept[k], b = kept[k + 1];
    for (int i = a + 1; i < b; ++i) {
      float t = static_cast<float>(i - a) / static_cast<float>(b - a);
      float line = heights[static_cast<size_t>(a)] + (heights[static_cast<size_t>(b)] - heights[static_cast<size_t>(a)]) * t;
      worst = std::max(worst, std::abs(heights[static_cast<size_t>(i)] - line));
    }
  }
  return worst;
}

// Clockwise seen from above, as the whole grid is built; a triangle whose vertex normals
// disagree is turned round, as the whole grid's are.
void addGridTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  if (glm::dot(n, n) <= 1e-14f) return;
  if (glm::dot(n, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
  m.addTriangle(a, b, c);
}

// One face of skirt below an edge segment, turned to look out of the tile: a gap at a seam is
// only ever seen from across it, where the neighbour's skirt faces the viewer.
void addSkirtQuad(MeshData& m, std::uint32_t top0, std::uint32_t top1, std::uint32_t low1, std::uint32_t low0,
                  const Vec3& outward) {
  Vec3 n = glm::cross(m.positions[top1] - m.positions[top0], m.positions[low1] - m.positions[top0]);
  if (glm::dot(n, outward) >= 0) m.addQuad(top0, top1, low1, low0);
  else m.addQuad(top0, low0, low1, top1);
}

}  // namespace

TerrainTiles::TerrainTiles(const MeshData& grid, int cellsX, int cellsZ, int tileCells)
    : cellsX_(std::max(1, cellsX)), cellsZ_(std::max(1, cellsZ)) {
  tileCells = std::max(1, tileCells);
  if (grid.positions.size() < static_cast<size_t>((cellsX_ + 1) * (cellsZ_ + 1))) return;
  cellSize_ = std::max(grid.positions[1].x - grid.positions[0].x, 1e-6f);
  for (int r0 = 0; r0 < cellsZ_; r0 += tileCells)
    for (int c0 = 0; c0 < cellsX_; c0 += tileCells)
      tiles_.push_back(buildTile(grid, c0, r0, std::min(tileCells, cellsX_ - c0), std::min(tileCells, cellsZ_ - r0)));
}

int TerrainTiles::levelFor(float distance) const {
  float reach = kDetailCells * cellSize_;
  int level = 0;
  while (level + 1 < kLevels && distance >= reach) {
    ++level;
    reach *= 2;
  }
  return level;
}

TerrainTiles::Tile TerrainTiles::buildTile(const MeshData& grid, int c0, int r0, int cols, int rows) const {
  MeshData m;
  const bool colored = grid.hasColors();
  auto gridIndex = [&](int c, int r) { return static_cast<size_t>((r0 + r) * (cellsX_ + 1) + (c0 + c)); };
  auto copyVertex = [&](size_t g, float drop) {
    m.addVertex(grid.positions[g] - Vec3(0, drop, 0), grid.normals[g], grid.uvs[g]);
    if (colored) m.colors.push_back(grid.colors[g]);
  };
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) copyVertex(gridIndex(c, r), 0);
  auto at = [&](int c, int r) { return static_cast<std::uint32_t>(r * (cols + 1) + c); };

  // The four edges as lists of tile vertices, and how far any level's edge strays from them.
  std::vector<std::vector<std::uint32_t>> edges(4);
  const Vec3 outward[4] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};
  for (int c = 0; c <= cols; ++c) {
    edges[0].push_back(at(c, 0));
    edges[1].push_back(at(c, rows));
  }
  for (int r = 0; r <= rows; ++r) {
    edges[2].push_back(at(0, r));
    edges[3].push_back(at(cols, r));
  }
  float error = 0;
  for (const auto& edge : edges) {
    std::vector<float> heights;
    for (std::uint32_t v : edge) heights.push_back(m.positions[v].y);
    for (int level = 1; level < kLevels; ++level)
      error = std::max(error, edgeError(heights, keptLines(static_cast<int>(edge.size()) - 1, 1 << level)));
  }
  // Two levels stray at most twice as far apart; a little more covers rounding.
  Tile tile;
  tile.skirtDepth = 2 * error + 0.05f * cellSize_;
  std::vector<std::vector<std::uint32_t>> dropped(4);
  for (size_t e = 0; e < 4; ++e)
    for (std::uint32_t v : edges[e]) {
      dropped[e].push_back(static_cast<std::uint32_t>(m.positions.size()));
      copyVertex(gridIndex(static_cast<int>(v) % (cols + 1), static_cast<int>(v) / (cols + 1)), tile.skirtDepth);
    }

  for (int level = 0; level < kLevels; ++level) {
    Submesh sub;
    sub.firstIndex = static_cast<std::uint32_t>(m.indices.size());
    int stride = 1 << level;
    std::vector<int> cs = keptLines(cols, stride), rs = keptLines(rows, stride);
    for (size_t j = 0; j + 1 < rs.size(); ++j)
      for (size_t i = 0; i + 1 < cs.size(); ++i) {
        std::uint32_t a = at(cs[i], rs[j]), b = at(cs[i], rs[j + 1]), c = at(cs[i + 1], rs[j + 1]), d = at(cs[i + 1], rs[j]);
        addGridTriangle(m, a, b, c);
        addGridTriangle(m, a, c, d);
      }
    for (size_t e = 0; e < 4; ++e) {
      std::vector<int> kept = keptLines(static_cast<int>(edges[e].size()) - 1, stride);
      for (size_t k = 0; k + 1 < kept.size(); ++k) {
        auto i0 = static_cast<size_t>(kept[k]), i1 = static_cast<size_t>(kept[k + 1]);
        addSkirtQuad(m, edges[e][i0], edges[e][i1], dropped[e][i1], dropped[e][i0], outward[e]);
      }
    }
    sub.indexCount = static_cast<std::uint32_t>(m.indices.size()) - sub.firstIndex;
    m.submeshes.push_back(sub);
  }
  tile.bounds = m.bounds();
  tile.mesh = std::make_shared<const MeshData>(std::move(m));
  return tile;
}

}  // namespace eng
