/*
 * Binds one window's GL context to a world's frame loop. create() opens the window, which leaves
 * its context current, and then builds the shaders in it; the constructor alone builds none.
 * Drawing, scene loading and teardown first make that context current, since another world's
 * window may have taken its place. Failure reasons pass through one static string shared by the
 * whole process.
 */
#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/RenderScene.h"

namespace eng {
namespace {

std::string& error() {
  static std::string e;
  return e;
}

}  // namespace

const std::string& RenderSystem::lastError() { return error(); }

// A headless world gets nullptr with lastError() empty, which tells it apart from a failure.
std::unique_ptr<WorldSystem> RenderSystem::create(World& world, const WorldOptions& options) {
  error().clear();
  if (options.headless) return nullptr;
  std::string why;
  auto window = RenderWindow::open(options.window, &why);
  if (!window) {
    error() = why;
    Log::errorf("no renderer: ", why);
    return nullptr;
  }
  auto system = std::make_unique<RenderSystem>(world, std::move(window));
  if (!system->scene_->init(&why)) {
    error() = "shaders do not build: " + why;
    Log::errorf("no renderer: ", error());
    return nullptr;
  }
  return system;
}

RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderWindow> window)
    : window_(std::move(window)),
      scene_(std::make_unique<SceneRenderer>(RenderScene::of(world).materials())) {}

RenderSystem::~RenderSystem() {
  // GL objects go while their context is still there.
  if (window_) window_->makeCurrent();
  // Another context may hold other objects under the same numbers, and without the switch above
  // those would be deleted.
  scene_.reset();
}

void RenderSystem::onShutdown(World&) {}

void RenderSystem::setFullscreen(bool on) {
  if (!window_->setFullscreen(on)) Log::errorf("full screen ", on ? "on" : "off", " refused by the window system");
}

void RenderSystem::onDraw(World& world) {
  // Another world's window may have been drawn (or opened) since: draw into this one's.
  window_->makeCurrent();
  int w = 0, h = 0;
  window_->drawableSize(w, h);
  world.setScreen({w, h, window_->dpi()});
  scene_->render(world, w, h);
  drawOverlays(world, w, h);
  // Read before the swap, after which the back buffer's content is undefined.
  if (capture_) readBack(w, h);
  window_->swap();
  // Start-up is measured to this line.
  if (!shownFirstFrame_) Log::info("first frame shown");
  shownFirstFrame_ = true;
}

void RenderSystem::onSceneLoaded(World& world, int) {
  window_->makeCurrent();  // the textures belong to this window's context
  scene_->preloadTextures(RenderScene::of(world));
}

void RenderSystem::drawOverlays(World& world, int width, int height) {
  auto overlays = world.systemsOf<RenderOverlay>();
  if (overlays.empty()) return;
  // Stable, so overlays of equal order keep the order systemsOf() gave them.
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](RenderOverlay* a, RenderOverlay* b) { return a->overlayOrder() < b->overlayOrder(); });
  ViewportInfo viewport{width, height};
  for (RenderOverlay* o : overlays) {
    // Set afresh for each overlay, since the one before may have changed any of this state.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(0);
    glBindVertexArray(0);
    o->drawOverlay(world, viewport);
  }
  glDisable(GL_BLEND);
}

void RenderSystem::readBack(int width, int height) {
  // An empty drawable leaves the last captured frame in place.
  if (width <= 0 || height <= 0) return;
  if (captured_.width() != width || captured_.height() != height) captured_ = PixelImage(width, height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, captured_.rgba().data());
  // What the window shows is opaque, whatever alpha the blending left behind.
  auto& px = captured_.rgba();
  // Alpha is the fourth byte of a pixel: 3, 7, 11 and so on.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
}

WS_REGISTER_SYSTEM(RenderSystem, 900)

}  // namespace eng
