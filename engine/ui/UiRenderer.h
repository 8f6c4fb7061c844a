#pragma once
// Draws a frame's UI mesh with one shader in as few calls as its texture runs allow: alpha
// blended, no depth, over whatever the 3D pass left. Keeps the glyph atlas pages uploaded
// (only the rows added since the last upload) and loads picture files on first use. Needs a
// current GL context; built lazily by the UI system when the renderer first asks it to draw.
// Pictures come from the renderer's texture cache when there is one (so "builtin:" names and
// pictures made in code work as for materials), else straight from the content folder.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlShader.h"
#include "engine/render/GlTexture.h"
#include "engine/render/RenderOverlay.h"
#include "engine/ui/UiMesh.h"

namespace eng {

class TextureCache;

class UiRenderer {
 public:
  explicit UiRenderer(std::string contentDir);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void draw(const UiMesh& mesh, const ViewportInfo& viewport, TextureCache* pictures = nullptr);
  // Draw calls of the last frame.
  int lastDrawCalls() const { return drawCalls_; }

 private:
  struct AtlasPage {
    GlTexture texture;
    unsigned version = 0;
    int shelfY = 0;  // rows below this were final at the last upload
  };

  bool init();
  void syncAtlas();
  const GlTexture* textureFor(const std::string& name, TextureCache* pictures);
  void upload(const UiMesh& mesh);

  std::string contentDir_;
  bool tried_ = false;
  bool ok_ = false;
  GlShader shader_;
  unsigned vao_ = 0, vbo_ = 0;
  size_t vboBytes_ = 0;
  std::vector<float> staging_;
  std::vector<std::unique_ptr<AtlasPage>> pages_;
  std::map<std::string, std::unique_ptr<GlTexture>> pictures_;  // null: failed to load
  GlTexture white_;
  int drawCalls_ = 0;
};

}  // namespace eng
