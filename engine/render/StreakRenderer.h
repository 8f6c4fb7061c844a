#pragma once
// Draws streak triangles (StreakField) in one call with a tiny shader of its own: one colour,
// each vertex's alpha, blended over what is there. Needs a current GL context; built on first
// use. The state it changes (program, vertex array) is left unbound, as overlays find it.
#include <vector>

#include "engine/render/GlShader.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/StreakField.h"

namespace eng {

class StreakRenderer {
 public:
  StreakRenderer() = default;
  ~StreakRenderer();
  StreakRenderer(const StreakRenderer&) = delete;
  StreakRenderer& operator=(const StreakRenderer&) = delete;

  void draw(const std::vector<StreakVertex>& vertices, const ViewportInfo& viewport, const Color& color);

 private:
  bool init();

  bool tried_ = false;
  bool ok_ = false;
  GlShader shader_;
  unsigned vao_ = 0, vbo_ = 0;
  size_t vboBytes_ = 0;
};

}  // namespace eng
