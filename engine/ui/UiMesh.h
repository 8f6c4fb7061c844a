#pragma once
// Triangles to draw, grouped into runs that share a texture. A graphic builds one in its own
// rectangle's units; the UI system builds one for a whole frame in drawable pixels, where each
// run is one draw call.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

struct UiVertex {
  Vec2 pos{0};
  Vec2 uv{0};
  Color color;
};

// Texture names: "" is plain white (a coloured shape), "#glyphs/N" a page of the glyph atlas,
// anything else a picture file under the content folder.
class UiMesh {
 public:
  struct Run {
    std::string texture;
    size_t first = 0;  // vertex index
    size_t count = 0;  // vertices (three per triangle)
  };

  void clear();
  void addTriangle(const std::string& texture, const UiVertex& a, const UiVertex& b,
                   const UiVertex& c);
  // Corners lower-left, lower-right, upper-right, upper-left.
  void addQuad(const std::string& texture, const UiVertex& ll, const UiVertex& lr,
               const UiVertex& ur, const UiVertex& ul);
  // Appends another mesh (already in this mesh's units).
  void append(const UiMesh& other);
  // Appends `count` vertices (whole triangles).
  void addVertices(const std::string& texture, const UiVertex* first, size_t count);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  std::vector<UiVertex>& vertices() { return vertices_; }
  const std::vector<Run>& runs() const { return runs_; }
  size_t triangleCount() const { return vertices_.size() / 3; }
  bool empty() const { return vertices_.empty(); }
  // Sum of the triangles' areas (in the mesh's units): what a fill leaves visible.
  float area() const;

  // "#glyphs/N", made once per page.
  static const std::string& glyphPageTexture(int page);
  // The glyph page a texture name refers to, or -1.
  static int glyphPageOf(const std::string& texture);

 private:
  void extendRun(const std::string& texture, size_t added);

  std::vector<UiVertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace eng
