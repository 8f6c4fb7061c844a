#pragma once
// The renderer's GLSL, each one source for both stages and both GL dialects (GlShader adds the
// version line). Kept in one place so the benchmark's bare program draws with the very same code.
#include <string>

namespace eng {

enum class SkyPart { Dome, Panorama, Sun };

class RenderShaders {
 public:
  // Meshes: per-instance model matrix, sun and ambient light (uLit 0 turns lighting off),
  // colour times texture times vertex colour, distance fog of the given FogMode (0..3). Not
  // `textured`, the texture is left out (as if white).
  static std::string surface(int fogMode, bool textured);
  // The sky at the far plane: a gradient dome, or a panorama turned about y; and the sun.
  static std::string sky(SkyPart part);

 private:
  static const char* surfaceBody();
  static const char* skyBody();
};

}  // namespace eng
