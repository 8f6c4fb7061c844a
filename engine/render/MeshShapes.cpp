#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/PixelImage.h"

namespace eng {
namespace {

// Heights at every grid point and two lines beyond each edge (what the slopes reach), each
// worked out once: a height function may be costly (octaves of noise).
class HeightTable {
 public:
  static constexpr int kMargin = 2;
  HeightTable(const std::function<float(float, float)>& height, int cellsX, int cellsZ, float dx, float dz)
      : stride_(cellsX + 1 + 2 * kMargin) {
    heights_.reserve(static_cast<size_t>(stride_) * static_cast<size_t>(cellsZ + 1 + 2 * kMargin));
    for (int r = -kMargin; r <= cellsZ + kMargin; ++r)
      for (int c = -kMargin; c <= cellsX + kMargin; ++c)
        heights_.push_back(height(static_cast<float>(c) * dx, static_cast<float>(r) * dz));
  }
  float at(int c, int r) const {
    return heights_[static_cast<size_t>(r + kMargin) * static_cast<size_t>(stride_) + static_cast<size_t>(c + kMargin)];
  }

 private:
  int stride_;
  std::vector<float> heights_;
};

// d height / dx and d height / dz at grid point (c, r), each a 1-2-1 average across of 1-2-1
// differences along (exact for a plane).
Vec2 smoothedSlope(const HeightTable& h, int c, int r, float dx, float dz) {
  auto alongX = [&](int cc, int rr) {
    return (h.at(cc + 2, rr) + 2 * h.at(cc + 1, rr) - 2 * h.at(cc - 1, rr) - h.at(cc - 2, rr)) / (8 * dx);
  };
  auto alongZ = [&](int cc, int rr) {
    return (h.at(cc, rr + 2) + 2 * h.at(cc, rr + 1) - 2 * h.at(cc, rr - 1) - h.at(cc, rr - 2)) / (8 * dz);
  };
  const float sx = (alongX(c, r - 1) + 2 * alongX(c, r) + alongX(c, r + 1)) / 4;
  const float sz = (alongZ(c - 1, r) + 2 * alongZ(c, r) + alongZ(c + 1, r)) / 4;
  return {sx, sz};
}

constexpr float kTwoPi = 2 * kPi;

// One flat face: a rectangle around `centre` spanned by half-extents u and v.
void addFace(MeshData& m, const Vec3& centre, const Vec3& u, const Vec3& v, const Vec3& normal) {
  auto a = m.addVertex(centre - u - v, normal, {0, 0});
  auto b = m.addVertex(centre + u - v, normal, {1, 0});
  auto c = m.addVertex(centre + u + v, normal, {1, 1});
  auto d = m.addVertex(centre - u + v, normal, {0, 1});
  m.addQuad(a, b, c, d);
}

// A grid of (rows x cols) vertices already added from `first`, row-major; joins neighbours,
// leaving out triangles whose corners coincide (the poles of a sphere).
void stitchGrid(MeshData& m, std::uint32_t first, int rows, int cols) {
  auto at = [&](int r, int c) { return first + static_cast<std::uint32_t>(r * cols + c); };
  auto addIfArea = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(n, n) > 1e-14f) m.addTriangle(a, b, c);
  };
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < cols; ++c) {
      addIfArea(at(r, c), at(r + 1, c), at(r + 1, c + 1));
      addIfArea(at(r, c), at(r + 1, c + 1), at(r, c + 1));
    }
}

// Rows of a surface of revolution about y: each row a ring at latitude theta (0 = top) and
// height offset, as in spheres and capsules.
void addLatitudeRow(MeshData& m, float radius, float theta, float yOffset, int segments, float v) {
  for (int s = 0; s <= segments; ++s) {
    float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
    Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    m.addVertex(n * radius + Vec3(0, yOffset, 0), n, {static_cast<float>(s) / static_cast<float>(segments), v});
  }
}

// A flat disc cap of a cylinder or cone at height y, facing up (+1) or down (-1).
void addCap(MeshData& m, float radius, float y, float facing, int segments) {
  Vec3 n{0, facing, 0};
  auto centre = m.addVertex({0, y, 0}, n, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
    float c = std::cos(phi), sn = std::sin(phi);
    m.addVertex({c * radius, y, sn * radius}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * sn});
  }
  for (int s = 0; s < segments; ++s)
    m.addTriangle(centre, centre + 1 + static_cast<std::uint32_t>(s), centre + 2 + static_cast<std::uint32_t>(s));
}

int atLeast(int v, int lo) { return std::max(v, lo); }

}  // namespace

MeshData MeshShapes::box(const Vec3& size) {
  MeshData m;
  Vec3 h = size * 0.5f;
  addFace(m, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
  addFace(m, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {-1, 0, 0});
  addFace(m, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
  addFace(m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0});
  addFace(m, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
  addFace(m, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
  m.orientTriangles();
  return m;
}

MeshData MeshShapes::plane(const Vec2& size, int subdivisions) {
  int n = atLeast(subdivisions, 1);
  MeshData m;
  for (int r = 0; r <= n; ++r)
    for (int c = 0; c <= n; ++c) {
      float u = static_cast<float>(c) / static_cast<float>(n);
      float v = static_cast<float>(r) / static_cast<float>(n);
      m.addVertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, kUp, {u, v});
    }
  stitchGrid(m, 0, n + 1, n + 1);
  m.orientTriangles();
  return m;
}

MeshData MeshShapes::quad(const Vec2& size) {
  MeshData m;
  addFace(m, Vec3(0), {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, {0, 0, -1});
  m.orientTriangles();
  return m;
}

MeshData MeshShapes::sphere(float radius, int segments, int rings) {
  segments = atLeast(segments, 3);
  rings = atLeast(rings, 2);
  MeshData m;
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);
    addLatitudeRow(m, radius, kPi * t, 0, segments, 1 - t);
  }
  stitchGrid(m, 0, rings + 1, segments + 1);
  m.orientTriangles();
  return m;
}

MeshData MeshShapes::capsule(float radius, float height, int segments, int rings) {
  segments = atLeast(segments, 3);
  rings = atLeast(rings, 1);
  float offset = std::max(0.0f, height * 0.5f - radius);
  MeshData m;
  int rows = 0;
  for (int half = 0; half < 2; ++half)
    for (int r = 0; r <= rings; ++r, ++rows) {
      float theta = kPi * 0.5f * (static_cast<float>(half) + static_cast<float>(r) / static_cast<float>(rings));
      float y = half == 0 ? offset : -offset;
      addLatitudeRow(m, radius, theta, y, segments, 1 - static_cast<float>(rows) / static_cast<float>(2 * rings + 1));
    }
  stitchGrid(m, 0, rows, segments + 1);
  m.orientTriangles();
  return m;
}

MeshData MeshShapes::cylinder(float radius, float height, int segments) {
  segments = atLeast(segments, 3);
  MeshData m;
  float h = height * 0.5f;
  for (int row = 0; row < 2; ++row)
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float phi = kTwoPi * u;
      Vec3 n{std::cos(phi), 0, std::sin(phi)};
      m.addVertex(n * radius + Vec3(0, row == 0 ? h : -h, 0), n, {u, row == 0 ? 1.0f : 0.0f});
    }
  stitchGrid(m, 0, 2, segments + 1);
  addCap(m, radius, h, 1, segments);
  addCap(m, radius, -h, -1, segments);
  m.orientTriangles();
  return m;
}

MeshData MeshShapes::cone(float radius, float height, int segments) {
  segments = atLeast(segments, 3);
  MeshData m;
  float h = height * 0.5f;
  // Side: one tip vertex per segment, its normal half-way round, so the shading stays smooth.
  for (int s = 0; s < segments; ++s) {
    float u0 = static_cast<float>(s) / static_cast<float>(segments);
    float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
    auto sideNormal = [&](float u) {
      float phi = kTwoPi * u;
      return glm::normalize(Vec3{std::cos(phi) * height, radius, std::sin(phi) * height});
    };
    auto rim = [&](float u) {
      float phi = kTwoPi * u;
      return Vec3{std::cos(phi) * radius, -h, std::sin(phi) * radius};
    };
    auto a = m.addVertex(rim(u0), sideNormal(u0), {u0, 0});
    auto b = m.addVertex(rim(u1), sideNormal(u1), {u1, 0});
    auto tip = m.addVertex({0, h, 0}, sideNormal((u0 + u1) * 0.5f), {(u0 + u1) * 0.5f, 1});
    m.addTriangle(a, b, tip);
  }
  addCap(m, radius, -h, -1, segments);
  m.orientTriangles();
  return m;
}

MeshData MeshShapes::torus(float radius, float tube, int segments, int sides) {
  segments = atLeast(segments, 3);
  sides = atLeast(sides, 3);
  MeshData m;
  for (int i = 0; i <= segments; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(segments);
    float a = kTwoPi * u;
    Vec3 centre{std::cos(a) * radius, std::sin(a) * radius, 0};
    for (int j = 0; j <= sides; ++j) {
      float v = static_cast<float>(j) / static_cast<float>(sides);
      float b = kTwoPi * v;
      Vec3 n{std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)};
      m.addVertex(centre + n * tube, n, {u, v});
    }
  }
  stitchGrid(m, 0, segments + 1, sides + 1);
  m.orientTriangles();
  return m;
}

MeshData MeshShapes::wedge(const Vec3& size) {
  MeshData m;
  Vec3 h = size * 0.5f;
  addFace(m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, -1, 0});  // bottom
  addFace(m, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});    // tall front end
  // The slope, from the low back edge up to the top of the front end.
  Vec3 slopeNormal = glm::normalize(Vec3{0, size.z, -size.y});
  addFace(m, Vec3(0), {h.x, 0, 0}, {0, h.y, h.z}, slopeNormal);
  for (float side : {-1.0f, 1.0f}) {
    Vec3 n{side, 0, 0};
    float x = side * h.x;
    auto a = m.addVertex({x, -h.y, -h.z}, n, {0, 0});
    auto b = m.addVertex({x, -h.y, h.z}, n, {1, 0});
    auto c = m.addVertex({x, h.y, h.z}, n, {1, 1});
    m.addTriangle(a, b, c);
  }
  m.orientTriangles();
  return m;
}

MeshData MeshShapes::terrain(const Vec2& size, int cellsX, int cellsZ,
                             const std::function<float(float, float)>& height) {
  cellsX = atLeast(cellsX, 1);
  cellsZ = atLeast(cellsZ, 1);
  float dx = size.x / static_cast<float>(cellsX), dz = size.y / static_cast<float>(cellsZ);
  MeshData m;
  const HeightTable heights(height, cellsX, cellsZ, dx, dz);
  for (int r = 0; r <= cellsZ; ++r)
    for (int c = 0; c <= cellsX; ++c) {
      float x = static_cast<float>(c) * dx, z = static_cast<float>(r) * dz;
      // The slope averaged over the vertex and its eight neighbours (weights 1, 2, 1 each
      // way): heights kept in whole metres or 16-bit steps make a two-point slope jump from
      // one vertex to the next, which the lighting turns into stair-stepped bands on snow.
      const Vec2 s = smoothedSlope(heights, c, r, dx, dz);
      Vec3 n = glm::normalize(Vec3{-s.x, 1, -s.y});
      m.addVertex({x, heights.at(c, r), z}, n,
                  {static_cast<float>(c) / static_cast<float>(cellsX), static_cast<float>(r) / static_cast<float>(cellsZ)});
    }
  stitchGrid(m, 0, cellsZ + 1, cellsX + 1);
  m.orientTriangles();
  return m;
}

MeshData MeshShapes::terrain(const PixelImage& heightMap, const Vec3& size, int cellsX, int cellsZ) {
  auto height = [&](float x, float z) {
    return heightMap.sampleGray(size.x > 0 ? x / size.x : 0, size.z > 0 ? z / size.z : 0) * size.y;
  };
  return terrain(Vec2{size.x, size.z}, cellsX, cellsZ, height);
}

}  // namespace eng
