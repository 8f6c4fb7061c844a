/*
 * Uploads the frame's streak vertices and draws them as one triangle list. The first draw() with
 * something to show builds the shader, vertex array and buffer through init(); later calls reuse
 * them, and the buffer is reallocated only when a frame outgrows it.
 */
#include "engine/render/StreakRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ShaderCatalog.h"

namespace eng {
namespace {

// Pixels become clip coordinates: on a 1920-pixel-wide screen x = 480 gives -0.5 and x = 960 gives
// 0.
const char* kStreakShader = R"(
#ifdef VERTEX
layout(location = 0) in vec2 aPos;
layout(location = 1) in float aAlpha;
uniform vec2 uScreen;
out float vAlpha;
void main() {
  vAlpha = aAlpha;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in float vAlpha;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor.rgb, uColor.a * vAlpha); }
#endif
)";

}  // namespace

// Deleting the objects needs their GL context still current.
StreakRenderer::~StreakRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool StreakRenderer::init() {
  // Set before the build, so a failing shader is logged once and not compiled again every frame.
  tried_ = true;
  std::string error;
  if (!shader_.build(kStreakShader, &error)) {
    Log::errorf("streaks: shader does not build: ", error);
    return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // Must be bound before the attribute pointers are set, as each records the buffer bound at that
  // moment.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(StreakVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreakVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreakVertex, alpha)));
  glBindVertexArray(0);
  ok_ = true;
  return ok_;
}

void StreakRenderer::draw(const std::vector<StreakVertex>& vertices, const ViewportInfo& viewport,
                          const Color& color) {
  if (vertices.empty() || viewport.width <= 0 || viewport.height <= 0) return;
  if (!tried_) init();
  if (!ok_) return;
  shader_.use();
  shader_.set("uScreen", Vec2{static_cast<float>(viewport.width), static_cast<float>(viewport.height)});
  shader_.set("uColor", color);
  glBindVertexArray(vao_);
  // The vertex array does not restore this binding, and the upload below needs it.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = vertices.size() * sizeof(StreakVertex);
  // After a frame of 10 streaks (60 vertices), one of 5 overwrites the front of the same storage.
  if (bytes > vboBytes_) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices.data(), GL_DYNAMIC_DRAW);
    vboBytes_ = bytes;
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  }
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
  glUseProgram(0);
}

WS_REGISTER_SHADER(streaks, "streaks", [] { return std::string(eng::kStreakShader); })

}  // namespace eng
