/*
 * Collects triangles in one vertex list and records runs of consecutive vertices that share a
 * texture. Each adder stores its vertices first and then reports their number to extendRun, which
 * keeps the runs in step with the list.
 */
#include "engine/ui/UiMesh.h"

#include <cmath>
#include <cstdlib>

namespace eng {

void UiMesh::clear() {
  vertices_.clear();
  runs_.clear();
}

void UiMesh::extendRun(const std::string& texture, size_t added) {
  // Only the last run can grow: textures A, B, A make three runs, which preserves the order of
  // drawing. The vertices are already stored, so a new run starts at size minus added.
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back({texture, vertices_.size() - added, 0});
  runs_.back().count += added;
}

void UiMesh::addTriangle(const std::string& texture, const UiVertex& a, const UiVertex& b,
                         const UiVertex& c) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  extendRun(texture, 3);
}

void UiMesh::addQuad(const std::string& texture, const UiVertex& ll, const UiVertex& lr,
                     const UiVertex& ur, const UiVertex& ul) {
  vertices_.insert(vertices_.end(), {ll, lr, ur, ll, ur, ul});
  extendRun(texture, 6);
}

void UiMesh::append(const UiMesh& other) {
  // Goes run by run because the other mesh's offsets do not hold in this list; equal textures at
  // the seam merge.
  for (const Run& r : other.runs_)
    addVertices(r.texture, other.vertices_.data() + r.first, r.count);
}

void UiMesh::addVertices(const std::string& texture, const UiVertex* first, size_t count) {
  if (count == 0) return;
  vertices_.insert(vertices_.end(), first, first + count);
  extendRun(texture, count);
}

const std::string& UiMesh::glyphPageTexture(int page) {
  static std::vector<std::string> names;
  // The returned reference lasts only until a higher page makes the list grow.
  while (static_cast<int>(names.size()) <= page)
    names.push_back("#glyphs/" + std::to_string(names.size()));
  return names[static_cast<size_t>(page)];
}

int UiMesh::glyphPageOf(const std::string& texture) {
  static const std::string prefix = "#glyphs/";
  if (texture.compare(0, prefix.size(), prefix) != 0) return -1;
  return std::atoi(texture.c_str() + prefix.size());
}

float UiMesh::area() const {
  float sum = 0;
  for (size_t i = 0; i + 2 < vertices_.size(); i += 3) {
    Vec2 a = vertices_[i].pos, b = vertices_[i + 1].pos, c = vertices_[i + 2].pos;
    // The abs makes winding irrelevant; overlapping triangles count in full.
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return sum;
}

}  // namespace eng
