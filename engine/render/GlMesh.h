#pragma once
// A mesh in GL buffers: interleaved position, normal, uv and colour, 32-bit indices, and the
// attribute slots 4..7 for a per-instance model matrix read from a separate buffer, so any
// mesh draws once or many times in one call. Attribute locations match RenderShaders.
#include <cstddef>

#include "engine/render/MeshData.h"

namespace eng {

class GlMesh {
 public:
  static constexpr int kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kModel = 4;

  GlMesh() = default;
  ~GlMesh();
  GlMesh(GlMesh&& other) noexcept;
  GlMesh& operator=(GlMesh&& other) noexcept;
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void upload(const MeshData& mesh);
  bool valid() const { return vao_ != 0; }
  bool hasColors() const { return hasColors_; }
  size_t indexCount() const { return indexCount_; }
  const Submesh& submesh(int i) const;
  int submeshCount() const { return static_cast<int>(submeshes_.size()); }

  // Draws `instances` copies of a submesh, their model matrices (column-major 4x4 floats)
  // starting `byteOffset` into the GL buffer `instanceBuffer`.
  void drawInstanced(int submesh, unsigned int instanceBuffer, size_t byteOffset, int instances) const;

 private:
  void release();

  unsigned int vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t indexCount_ = 0;
  bool hasColors_ = false;
  std::vector<Submesh> submeshes_;
};

}  // namespace eng
