/*
 * Uploads a mesh into one interleaved vertex buffer and one index buffer under a vertex array
 * object, and draws its submeshes instanced. upload() sets the per-vertex layout once, while
 * drawInstanced() points the four matrix columns at the caller's instance buffer on each draw. The
 * object owns its GL names, so moving it hands them over and leaves zeros behind. Uploading,
 * drawing and releasing need the GL context to be current.
 */
#include "engine/render/GlMesh.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace eng {
namespace {

struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  std::uint8_t color[4];
};
// The stride and attribute offsets rest on this layout: 12 + 12 + 8 + 4 bytes, without padding.
static_assert(sizeof(PackedVertex) == 36);

// Adding 0.5 rounds to nearest: 0.5 gives 128, where a plain cast would give 127.
std::uint8_t unit(float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f); }

const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlMesh::~GlMesh() { release(); }

// With the source's names at 0, its destructor deletes nothing and its drawInstanced() returns
// early.
GlMesh::GlMesh(GlMesh&& o) noexcept
    : vao_(std::exchange(o.vao_, 0)),
      vbo_(std::exchange(o.vbo_, 0)),
      ibo_(std::exchange(o.ibo_, 0)),
      indexCount_(o.indexCount_),
      hasColors_(o.hasColors_),
      submeshes_(std::move(o.submeshes_)) {}

GlMesh& GlMesh::operator=(GlMesh&& o) noexcept {
  if (this != &o) {
    release();
    vao_ = std::exchange(o.vao_, 0);
    vbo_ = std::exchange(o.vbo_, 0);
    ibo_ = std::exchange(o.ibo_, 0);
    indexCount_ = o.indexCount_;
    hasColors_ = o.hasColors_;
    submeshes_ = std::move(o.submeshes_);
  }
  return *this;
}

void GlMesh::release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
}

void GlMesh::upload(const MeshData& m) {
  release();
  std::vector<PackedVertex> verts(m.vertexCount());
  hasColors_ = m.hasColors();
  for (size_t i = 0; i < verts.size(); ++i) {
    PackedVertex& v = verts[i];
    std::memcpy(v.position, &m.positions[i], sizeof v.position);
    // Short or absent normal and uv lists are filled in with up and zero, so each vertex is
    // complete.
    Vec3 n = i < m.normals.size() ? m.normals[i] : kUp;
    Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0);
    std::memcpy(v.normal, &n, sizeof v.normal);
    std::memcpy(v.uv, &uv, sizeof v.uv);
    Vec4 c = hasColors_ ? m.colors[i] : Vec4(1);
    v.color[0] = unit(c.x), v.color[1] = unit(c.y), v.color[2] = unit(c.z), v.color[3] = unit(c.w);
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(PackedVertex)), verts.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &ibo_);
  // The vertex array records this binding, so it has to come after glBindVertexArray and stay
  // until the array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
               m.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(PackedVertex);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(PackedVertex, uv)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(PackedVertex, color)));
  for (int c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(static_cast<GLuint>(kModel + c));
    // The matrix takes four attribute slots, one per column; divisor 1 advances them once per
    // instance, not per vertex.
    glVertexAttribDivisor(static_cast<GLuint>(kModel + c), 1);
  }
  glBindVertexArray(0);
  indexCount_ = m.indices.size();
  submeshes_.clear();
  for (int i = 0; i < m.submeshCount(); ++i) submeshes_.push_back(m.submesh(i));
}

const Submesh& GlMesh::submesh(int i) const {
  // The list must not be empty, or the upper bound would be -1; drawInstanced() checks that first.
  return submeshes_[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(submeshes_.size()) - 1))];
}

void GlMesh::drawInstanced(int sub, unsigned int instanceBuffer, size_t byteOffset, int instances) const {
  if (!vao_ || instances <= 0 || submeshes_.empty()) return;
  const Submesh& s = submesh(sub);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER, so the instance buffer is
  // bound first; column 2 starts 32 bytes past byteOffset.
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(static_cast<GLuint>(kModel + c), 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          offset(byteOffset + sizeof(Vec4) * static_cast<size_t>(c)));
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                          offset(s.firstIndex * sizeof(std::uint32_t)), instances);
}

}  // namespace eng
