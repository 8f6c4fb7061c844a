/*
 * Builds and checks indexed triangle meshes kept in parallel arrays, where entry i of each vertex
 * array describes vertex i. Builders add vertices first, pass the returned indices to the triangle
 * calls, then either fit the winding to the normals or the normals to the winding. Indices go in
 * unchecked; valid() tests them.
 */
#include "engine/render/MeshData.h"

#include <limits>

namespace eng {

Bounds MeshData::bounds() const {
  if (positions.empty()) return {};
  // Starts inside out so the first point sets both corners; lowest() is the most negative float,
  // unlike min().
  Bounds b{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
  for (const Vec3& p : positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

Submesh MeshData::submesh(int i) const {
  if (submeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
  // Clamped: of three submeshes, index 5 gives the last and -1 the first.
  return submeshes[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(submeshes.size()) - 1))];
}

std::uint32_t MeshData::addVertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
  positions.push_back(p);
  normals.push_back(n);
  uvs.push_back(uv);
  return static_cast<std::uint32_t>(positions.size() - 1);
}

void MeshData::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

void MeshData::addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  addTriangle(a, b, c);
  addTriangle(a, c, d);
}

void MeshData::orientTriangles() {
  if (normals.size() != positions.size()) return;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vec3& a = positions[indices[t]];
    const Vec3& b = positions[indices[t + 1]];
    const Vec3& c = positions[indices[t + 2]];
    Vec3 n = normals[indices[t]] + normals[indices[t + 1]] + normals[indices[t + 2]];
    // Swapping two corners reverses the cross product; a zero dot product changes nothing.
    if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(indices[t + 1], indices[t + 2]);
  }
}

void MeshData::recalculateNormals() {
  normals.assign(positions.size(), Vec3(0));
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vec3& a = positions[indices[t]];
    const Vec3& b = positions[indices[t + 1]];
    const Vec3& c = positions[indices[t + 2]];
    // Left unnormalised: its length is twice the triangle's area, which gives the weighting.
    Vec3 n = glm::cross(b - a, c - a);
    for (size_t k = 0; k < 3; ++k) normals[indices[t + k]] += n;
  }
  for (Vec3& n : normals) {
    float len = glm::length(n);
    // Vertices with no triangle, or only zero-area ones, get kUp rather than a division by zero.
    n = len > 1e-12f ? n / len : kUp;
  }
}

void MeshData::setColor(const Vec4& c) { colors.assign(positions.size(), c); }

void MeshData::append(const MeshData& other, const Mat4& m) {
  auto base = static_cast<std::uint32_t>(positions.size());
  // The inverse transpose keeps normals perpendicular under uneven scale: doubling x turns (1, 1,
  // 0) into (0.5, 1, 0) before normalising. m must be invertible.
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  bool colored = hasColors() || other.hasColors();
  if (colored && colors.size() != positions.size()) colors.resize(positions.size(), Vec4(1));
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(Vec3(m * Vec4(other.positions[i], 1)));
    normals.push_back(i < other.normals.size() ? glm::normalize(nm * other.normals[i]) : kUp);
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2(0));
    if (colored) colors.push_back(other.hasColors() ? other.colors[i] : Vec4(1));
  }
  for (std::uint32_t idx : other.indices) indices.push_back(base + idx);
}

bool MeshData::valid() const {
  size_t n = positions.size();
  if (normals.size() != n || uvs.size() != n) return false;
  if (!colors.empty() && colors.size() != n) return false;
  if (indices.size() % 3 != 0) return false;
  for (std::uint32_t i : indices)
    if (i >= n) return false;
  for (const Submesh& s : submeshes)
    if (size_t(s.firstIndex) + s.indexCount > indices.size()) return false;
  return true;
}

}  // namespace eng
