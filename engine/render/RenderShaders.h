#pragma once
// The renderer's GLSL, each one source for both stages and both GL dialects (GlShader adds the
// version line). Kept in one place so the benchmark's bare program draws with the very same code.
namespace eng {

class RenderShaders {
 public:
  // Meshes: per-instance model matrix, sun and ambient light (uLit 0 turns lighting off),
  // colour times texture times vertex colour, distance fog.
  static const char* surface();
  // The sky: a full-screen triangle at the far plane, gradient or panorama, turned about y.
  static const char* sky();
};

}  // namespace eng
