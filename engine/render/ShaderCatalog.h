#pragma once
// Every GLSL program the engine builds, by name, each as the one source GlShader compiles for
// both stages. A file that defines a shader registers it next to its text, so a check that
// walks the catalog (the GLES compile check of the tests) reaches every shader with no list to
// keep up to date.
//
//   WS_REGISTER_SHADER(ui, "ui", [] { return std::string(kShader); })
#include <functional>
#include <string>
#include <vector>

namespace eng {

class ShaderCatalog {
 public:
  struct Entry {
    std::string name;  // a file-name-safe word: letters, digits, '_'
    std::function<std::string()> source;
  };

  static void add(std::string name, std::function<std::string()> source);
  // In name order, so a listing is the same on every run.
  static std::vector<Entry> all();
};

}  // namespace eng

#define WS_REGISTER_SHADER(ID, NAME, SOURCE)                                            \
  namespace {                                                                           \
  const bool ws_shader_registered_##ID = (::eng::ShaderCatalog::add(NAME, SOURCE), true); \
  }
