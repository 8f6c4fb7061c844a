/*
 * Turns a path into a ground-hugging strip mesh in three passes: repeated points are dropped, the
 * remaining polyline is cut into cross sections, and each section becomes a row of vertices joined
 * to the next row by quads. All of this runs in world x, z; only the finished vertices are moved
 * relative to the object's position. Building needs nothing but a height function, and
 * rebuildOnTerrain supplies the terrain's. When there is no terrain or no usable path, it logs an
 * error and hides the object.
 */
#include "engine/render/TerrainRibbon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TerrainRenderer.h"

namespace eng {

WS_REGISTER(TerrainRibbon) {
  t.base<MeshRenderer>()
      .field("terrain", &TerrainRibbon::terrain)
      .field("path", &TerrainRibbon::path)
      .field("width", &TerrainRibbon::width, NumberRange::above(0))
      .field("lift", &TerrainRibbon::lift)
      .field("step", &TerrainRibbon::step, NumberRange::above(0))
      .field("across", &TerrainRibbon::across, NumberRange::atLeast(2));
}

namespace {

struct Section {
  Vec2 centre;  // world x, z
  Vec2 side;    // towards the right edge, scaled so the edge keeps its distance at a bend
  float along;  // metres from the start
};

Vec2 flat(const Vec3& p) { return {p.x, p.z}; }
Vec2 rightOf(const Vec2& dir) { return {dir.y, -dir.x}; }  // left-handed, y up

// The path's points with repeats dropped (a zero-length piece has no direction).
std::vector<Vec2> distinctPoints(const std::vector<Vec3>& path) {
  std::vector<Vec2> out;
  // The distance is measured in x, z to the last point kept, so two points one above the other
  // count as repeats.
  for (const Vec3& p : path)
    if (out.empty() || glm::distance(out.back(), flat(p)) > 1e-3f) out.push_back(flat(p));
  return out;
}

// A mitred side vector at point i: the mean of the neighbouring pieces' right vectors, longer
// by 1 / cos(half the turn) so both edges stay `width / 2` from each piece (limited for hairpins).
Vec2 sideAt(const std::vector<Vec2>& pts, size_t i) {
  Vec2 in = i > 0 ? glm::normalize(pts[i] - pts[i - 1]) : glm::normalize(pts[1] - pts[0]);
  Vec2 out = i + 1 < pts.size() ? glm::normalize(pts[i + 1] - pts[i]) : in;
  Vec2 mean = rightOf(in) + rightOf(out);
  // A full reversal makes the two right vectors cancel, and normalizing their sum would divide by
  // zero.
  if (glm::length(mean) < 1e-4f) return rightOf(in);
  mean = glm::normalize(mean);
  // A 90 degree turn gives c = 0.707 and a side 1.414 long; the 0.5 floor caps it at 2, reached at
  // a 120 degree turn.
  float c = std::max(0.5f, glm::dot(mean, rightOf(in)));
  return mean / c;
}

// Needs at least two distinct points. Each piece is split evenly so that no gap exceeds step: 25 m
// at step 10 gives 3 parts of 8.33 m. A piece emits its start but not its end, which the next
// piece emits, so a bend gets one section only.
std::vector<Section> sections(const std::vector<Vec2>& pts, float step) {
  std::vector<Section> out;
  float along = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[i + 1];
    const float length = glm::distance(a, b);
    const int pieces = std::max(1, static_cast<int>(std::ceil(length / step)));
    const Vec2 straight = rightOf(glm::normalize(b - a));
    for (int k = 0; k < pieces; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(pieces);
      out.push_back({glm::mix(a, b, t), k == 0 ? sideAt(pts, i) : straight, along + t * length});
    }
    along += length;
  }
  out.push_back({pts.back(), sideAt(pts, pts.size() - 1), along});
  return out;
}

}  // namespace

MeshData TerrainRibbon::buildMesh(const std::function<float(float, float)>& groundAt) const {
  MeshData m;
  const std::vector<Vec2> pts = distinctPoints(path);
  if (pts.size() < 2) return m;
  const int n = std::max(2, across);
  const Vec3 origin = transform().position();
  for (const Section& s : sections(pts, step)) {
    for (int k = 0; k < n; ++k) {
      const float u = static_cast<float>(k) / static_cast<float>(n - 1);
      const Vec2 p = s.centre + s.side * ((u - 0.5f) * width);
      // The height is sampled under each vertex rather than once per section, which lets the strip
      // tilt with the ground.
      const Vec3 world{p.x, groundAt(p.x, p.y) + lift, p.y};
      m.addVertex(world - origin, kUp, {u, s.along / width});
    }
  }
  const auto rows = static_cast<std::uint32_t>(m.positions.size()) / static_cast<std::uint32_t>(n);
  const auto cols = static_cast<std::uint32_t>(n);
  for (std::uint32_t r = 0; r + 1 < rows; ++r)
    for (std::uint32_t c = 0; c + 1 < cols; ++c) {
      // Rows lie one after another with cols vertices each, so a + cols is the same place across
      // in the next section.
      const std::uint32_t a = r * cols + c;
      m.addQuad(a, a + 1, a + cols + 1, a + cols);
    }
  m.orientTriangles();
  m.recalculateNormals();
  return m;
}

void TerrainRibbon::rebuildOnTerrain() {
  TerrainRenderer* ground = terrain ? terrain->getComponent<TerrainRenderer>() : nullptr;
  if (!ground) {
    Log::errorf("ribbon ", gameObject().path(), ": no terrain to lie on; drawing nothing");
    setVisible(false);
    return;
  }
  MeshData m = buildMesh([ground](float x, float z) { return ground->heightAt(x, z); });
  if (m.positions.empty()) {
    Log::errorf("ribbon ", gameObject().path(), ": the path needs two distinct points; drawing nothing");
    setVisible(false);
    return;
  }
  setMesh(std::make_shared<const MeshData>(std::move(m)));
}

void TerrainRibbon::onStart() { rebuildOnTerrain(); }

}  // namespace eng
