#pragma once
// A GL program built from one GLSL source for both desktop GL 3.3 core and GLES 3.0: the
// version line (and the ES precision lines) are put in front at compile time, so a shader is
// written once. The source holds both stages, each inside `#ifdef VERTEX` / `#ifdef FRAGMENT`;
// vertex inputs use `layout(location = N) in`. Needs a current GL context.
//
//   GlShader s;
//   if (!s.build(source, &error)) ...
//   s.use(); s.set("uColor", Vec4{1, 0, 0, 1});
#include <string>
#include <unordered_map>

#include "engine/math/Math.h"

namespace eng {

enum class ShaderStage { Vertex, Fragment };

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(GlShader&& other) noexcept;
  GlShader& operator=(GlShader&& other) noexcept;
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Both stages from one source (VERTEX / FRAGMENT defined in turn). False, with the
  // compiler's or linker's message in *error, when it does not build.
  bool build(const std::string& source, std::string* error = nullptr);
  // Separate stage sources (still without a version line).
  bool build(const std::string& vertexSource, const std::string& fragmentSource,
             std::string* error = nullptr);

  bool valid() const { return program_ != 0; }
  unsigned int program() const { return program_; }
  void use() const;

  // -1 when the program has no such active uniform; looked up once per name.
  int uniform(const std::string& name) const;
  void set(const std::string& name, int v) const;
  void set(const std::string& name, float v) const;
  void set(const std::string& name, const Vec2& v) const;
  void set(const std::string& name, const Vec3& v) const;
  void set(const std::string& name, const Vec4& v) const;
  void set(const std::string& name, const Color& c) const { set(name, c.vec()); }
  void set(const std::string& name, const Mat4& m) const;

  // The lines put in front of every stage for the current context: "#version 330 core" on
  // desktop GL, "#version 300 es" and precision qualifiers on GLES.
  static std::string header(bool gles);
  // The text one stage of a one-source shader is compiled from, in the chosen dialect.
  static std::string stageSource(const std::string& source, ShaderStage stage, bool gles);
  static bool contextIsGles();

 private:
  void release();
  // Compiles and links two complete stage texts (version line included).
  bool link(const std::string& vertexText, const std::string& fragmentText, std::string* error);

  unsigned int program_ = 0;
  mutable std::unordered_map<std::string, int> uniforms_;
};

}  // namespace eng
