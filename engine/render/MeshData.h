#pragma once
// A mesh on the CPU side: positions, normals, texture coordinates, optional vertex colours and
// triangle indices, with index ranges (submeshes) that several materials can draw.
// Front faces are clockwise seen from the front, as usual in a left-handed world: numerically,
// cross(b - a, c - a) points along the face's outward normal.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace eng {

struct Submesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class MeshData {
 public:
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Vec4> colors;  // empty, or one per vertex
  std::vector<std::uint32_t> indices;
  std::vector<Submesh> submeshes;  // empty: one submesh of every index

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  bool hasColors() const { return !colors.empty(); }
  Bounds bounds() const;
  int submeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
  Submesh submesh(int i) const;

  // Adds a vertex (normal, uv) and returns its index.
  std::uint32_t addVertex(const Vec3& p, const Vec3& n, const Vec2& uv);
  void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Two triangles a-b-c and a-c-d.
  void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  // Flips every triangle whose winding disagrees with its vertex normals, so builders can add
  // faces in any order and still get front faces right.
  void orientTriangles();
  // Smooth normals from the triangles (area weighted).
  void recalculateNormals();
  void setColor(const Vec4& c);  // every vertex
  // Appends another mesh moved by `m` (normals by its rotation part).
  void append(const MeshData& other, const Mat4& m = Mat4(1));
  // False (with the first fault) when arrays disagree in length or an index is out of range.
  bool valid() const;
};

}  // namespace eng
