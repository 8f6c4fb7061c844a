/*
 * Turns GLSL text into a linked GL program and sets its uniforms by name. Both build() forms drop
 * the old program, put the dialect's header in front of each stage and hand the complete texts to
 * link(), which compiles, links and stores the program only on success. Uniform locations are
 * cached per program, so release() clears the cache along with it. Build first, then use(), then
 * the setters, all with the GL context current.
 */
#include "engine/render/GlShader.h"

#include <epoxy/gl.h>

#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace eng {
namespace {

// GL counts the closing zero in the log length, so a log of "bad" reports 4 and a length of 1 or
// less means there is no text.
std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  if (length <= 1) return {};
  std::vector<char> text(static_cast<size_t>(length));
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

// Returns a shader the caller must delete, or 0 after deleting the failed one; the log has to be
// read before that delete.
GLuint compileStage(GLenum stage, const std::string& text, std::string* error) {
  GLuint shader = glCreateShader(stage);
  const char* src = text.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  if (error)
    *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " shader: " + infoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlShader::~GlShader() { release(); }

GlShader::GlShader(GlShader&& other) noexcept
    : program_(std::exchange(other.program_, 0)), uniforms_(std::move(other.uniforms_)) {}

GlShader& GlShader::operator=(GlShader&& other) noexcept {
  if (this != &other) {
    // The old program goes first, since overwriting its id would leak it; the self-assignment test
    // keeps the object from deleting the program it is about to keep.
    release();
    program_ = std::exchange(other.program_, 0);
    uniforms_ = std::move(other.uniforms_);
  }
  return *this;
}

void GlShader::release() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
  // Locations belong to one linked program, so they must not outlive it.
  uniforms_.clear();
}

bool GlShader::contextIsGles() { return !epoxy_is_desktop_gl(); }

std::string GlShader::header(bool gles) {
  // ES fragment shaders have no default float precision, hence the precision lines. The version
  // line must come before everything else, which is why sources carry none.
  if (gles) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

std::string GlShader::stageSource(const std::string& source, ShaderStage stage, bool gles) {
  const char* define = stage == ShaderStage::Vertex ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
  return header(gles) + define + source;
}

bool GlShader::build(const std::string& source, std::string* error) {
  // The old program is gone before the new one compiles, so a failed build leaves valid() false
  // rather than the previous shader in place.
  release();
  const bool gles = contextIsGles();
  return link(stageSource(source, ShaderStage::Vertex, gles), stageSource(source, ShaderStage::Fragment, gles),
              error);
}

bool GlShader::build(const std::string& vertexSource, const std::string& fragmentSource,
                     std::string* error) {
  release();
  const std::string head = header(contextIsGles());
  return link(head + vertexSource, head + fragmentSource, error);
}

// Stops at the first stage that fails, so *error holds one message. Each failure path deletes what
// was made so far.
bool GlShader::link(const std::string& vertexText, const std::string& fragmentText, std::string* error) {
  GLuint vs = compileStage(GL_VERTEX_SHADER, vertexText, error);
  if (!vs) return false;
  GLuint fs = compileStage(GL_FRAGMENT_SHADER, fragmentText, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  // The attached shaders are only marked for deletion here; GL frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (error) *error = "link: " + infoLog(prog, true);
    glDeleteProgram(prog);
    return false;
  }
  program_ = prog;
  return true;
}

void GlShader::use() const { glUseProgram(program_); }

int GlShader::uniform(const std::string& name) const {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // A miss is cached as -1 too, so an absent name asks GL only once. A lookup made before any
  // build also stores -1, which the release() inside build() clears.
  int loc = program_ ? glGetUniformLocation(program_, name.c_str()) : -1;
  uniforms_.emplace(name, loc);
  return loc;
}

// The setters expect the program to be in use (use() first), as GL 3.3 has no glProgramUniform.
void GlShader::set(const std::string& name, int v) const {
  // Location 0 is valid, so the test is >= 0; a uniform the program lacks is skipped quietly.
  if (int loc = uniform(name); loc >= 0) glUniform1i(loc, v);
}
void GlShader::set(const std::string& name, float v) const {
  if (int loc = uniform(name); loc >= 0) glUniform1f(loc, v);
}
void GlShader::set(const std::string& name, const Vec2& v) const {
  if (int loc = uniform(name); loc >= 0) glUniform2fv(loc, 1, glm::value_ptr(v));
}
void GlShader::set(const std::string& name, const Vec3& v) const {
  if (int loc = uniform(name); loc >= 0) glUniform3fv(loc, 1, glm::value_ptr(v));
}
void GlShader::set(const std::string& name, const Vec4& v) const {
  if (int loc = uniform(name); loc >= 0) glUniform4fv(loc, 1, glm::value_ptr(v));
}
void GlShader::set(const std::string& name, const Mat4& m) const {
  // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
  if (int loc = uniform(name); loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace eng
