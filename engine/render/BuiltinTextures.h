#pragma once
// Textures made in code, named "builtin:NAME": white, black, grey, a checker and a grid
// for prototypes, a grain for terrain detail, and a vertical sky gradient.
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace eng {

class BuiltinTextures {
 public:
  static constexpr const char* kPrefix = "builtin:";
  static bool isBuiltin(const std::string& name) { return name.rfind(kPrefix, 0) == 0; }
  // Fills `out` with the named texture ("builtin:checker" or just "checker"); false if unknown.
  static bool make(const std::string& name, PixelImage& out);
  static std::vector<std::string> names();
};

}  // namespace eng
