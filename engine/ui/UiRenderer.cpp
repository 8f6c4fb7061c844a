/*
 * Puts a finished UI mesh on screen. Each draw first makes sure the GL objects exist, then brings
 * the textures in pages_ level with the glyph atlas, copies the mesh's vertices into one buffer
 * and walks its runs, picking a texture for each. The atlas has to be synchronised before the runs
 * are drawn, because texture lookup only sees pages already in pages_. A name that yields no
 * texture of its own falls back to a white pixel, so the shape still appears in its vertex
 * colours.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/ShaderCatalog.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"

namespace eng {
namespace {

// Both stages share one source, split by the VERTEX and FRAGMENT defines. Positions arrive in
// pixels with y up and are mapped to -1..1: on a screen 800 wide, x = 200 becomes 200 / 800 * 2 -
// 1 = -0.5.
const char* kShader = R"(
#ifdef VERTEX
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
#endif
)";

// The attribute offsets in init() and the write order in upload() both depend on this layout, so
// the three change together.
constexpr int kFloatsPerVertex = 8;  // pos 2, uv 2, colour 4

// Restores the few switches the UI pass changes, so the 3D pass finds them as it left them.
class StateGuard {
 public:
  StateGuard()
      : depth_(glIsEnabled(GL_DEPTH_TEST)),
        cull_(glIsEnabled(GL_CULL_FACE)),
        blend_(glIsEnabled(GL_BLEND)) {
    // The depth write mask is a value and not a capability, so glIsEnabled cannot report it.
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
  }
  ~StateGuard() {
    set(GL_DEPTH_TEST, depth_);
    set(GL_CULL_FACE, cull_);
    set(GL_BLEND, blend_);
    glDepthMask(depthMask_);
  }
  StateGuard(const StateGuard&) = delete;
  StateGuard& operator=(const StateGuard&) = delete;

 private:
  static void set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
  GLboolean depth_, cull_, blend_, depthMask_ = GL_TRUE;
};

}  // namespace

UiRenderer::UiRenderer(std::string contentDir) : contentDir_(std::move(contentDir)) {}

// Both names stay zero until init() has built the shader, so a renderer that never got that far
// deletes nothing here.
UiRenderer::~UiRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init() {
  // A failure is remembered as well, so a shader that does not build is logged once and not every
  // frame.
  if (tried_) return ok_;
  tried_ = true;
  std::string error;
  if (!shader_.build(kShader, &error)) {
    Log::errorf("UI: shader does not build: ", error);
    return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // 8 floats of 4 bytes make 32 bytes per vertex, with position at byte 0, uv at 8 and colour at
  // 16.
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  // The shader multiplies texture by vertex colour, so a white texel leaves the colour as it is.
  const std::uint8_t px[4] = {255, 255, 255, 255};
  white_.create(1, 1, px, {TextureFilter::Nearest, TextureWrap::Clamp});
  ok_ = true;
  return ok_;
}

void UiRenderer::syncAtlas() {
  GlyphAtlas& atlas = FontLibrary::instance().atlas();
  const TextureOptions opts{TextureFilter::Linear, TextureWrap::Clamp};
  for (int i = 0; i < atlas.pageCount(); ++i) {
    const GlyphAtlas::Page& src = atlas.page(i);
    // pages_ matches the atlas page for page by index; a page not seen before is uploaded whole.
    if (static_cast<int>(pages_.size()) <= i) {
      pages_.push_back(std::make_unique<AtlasPage>());
      pages_.back()->texture.create(GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, src.rgba.data(),
                                    opts);
      pages_.back()->version = src.version;
      pages_.back()->shelfY = src.shelfY;
      continue;
    }
    AtlasPage& dst = *pages_[static_cast<size_t>(i)];
    if (dst.version == src.version) continue;
    // Only the newest shelf of a page changes: upload from where it began at the last upload.
    int rows = src.usedHeight - dst.shelfY;
    // With shelfY 100 at the last upload and 160 rows used now, rows 100 to 159 are sent, read
    // from the start of row 100 at four bytes per pixel.
    if (rows > 0)
      dst.texture.update(
          0, dst.shelfY, GlyphAtlas::kPageSize, rows,
          src.rgba.data() + static_cast<size_t>(dst.shelfY) * GlyphAtlas::kPageSize * 4);
    dst.version = src.version;
    // The shelf open now may still gain glyphs, so the next upload starts again at its top edge
    // and not at usedHeight.
    dst.shelfY = src.shelfY;
  }
}

const GlTexture* UiRenderer::textureFor(const std::string& name, TextureCache* pictures) {
  if (name.empty()) return &white_;
  int page = UiMesh::glyphPageOf(name);
  if (page >= 0)
    return page < static_cast<int>(pages_.size()) ? &pages_[static_cast<size_t>(page)]->texture
                                                  : &white_;
  if (pictures) return &pictures->get(name);
  auto it = pictures_.find(name);
  if (it == pictures_.end()) {
    auto tex = std::make_unique<GlTexture>();
    std::string error;
    if (!tex->loadFile(contentDir_ + "/" + name, {TextureFilter::Linear, TextureWrap::Clamp},
                       &error)) {
      Log::errorf("UI: picture ", name, " cannot be loaded: ", error);
      tex.reset();
    }
    // A failed load is stored as null, so the file is neither read nor logged again on later
    // frames.
    it = pictures_.emplace(name, std::move(tex)).first;
  }
  return it->second ? it->second.get() : &white_;
}

void UiRenderer::upload(const UiMesh& mesh) {
  const auto& v = mesh.vertices();
  staging_.resize(v.size() * kFloatsPerVertex);
  float* out = staging_.data();
  for (const UiVertex& x : v) {
    *out++ = x.pos.x, *out++ = x.pos.y, *out++ = x.uv.x, *out++ = x.uv.y;
    *out++ = x.color.r, *out++ = x.color.g, *out++ = x.color.b, *out++ = x.color.a;
  }
  size_t bytes = staging_.size() * sizeof(float);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Storage doubles past the need and never shrinks: 1000 vertices take 32000 bytes and reserve
  // 64000, so later frames of up to 2000 vertices reuse it. The buffer keeps its name, so the
  // attribute pointers set in init() still hold.
  if (bytes > vboBytes_) {
    vboBytes_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

void UiRenderer::draw(const UiMesh& mesh, const ViewportInfo& viewport, TextureCache* pictures) {
  // Reset before the early return, so a frame with nothing to draw reports zero calls.
  drawCalls_ = 0;
  if (mesh.empty() || viewport.width <= 0 || viewport.height <= 0 || !init()) return;
  syncAtlas();
  StateGuard guard;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one so that the target's opacity survives: half-transparent
  // over opaque gives 0.5 + 0.5 * 1 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, viewport.width, viewport.height);
  shader_.use();
  shader_.set("uScreen",
              Vec2(static_cast<float>(viewport.width), static_cast<float>(viewport.height)));
  shader_.set("uTex", 0);
  glBindVertexArray(vao_);
  upload(mesh);
  // With no depth test, later runs cover earlier ones, so the mesh's order must be kept.
  for (const UiMesh::Run& run : mesh.runs()) {
    textureFor(run.texture, pictures)->bind(0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

}  // namespace eng

WS_REGISTER_SHADER(ui, "ui", [] { return std::string(eng::kShader); })
