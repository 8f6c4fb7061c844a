#pragma once
// The window and the frame's drawing: each frame it sets the world's screen to the drawable
// size, draws the 3D pass, then every system that implements RenderOverlay (the UI) in
// ascending overlayOrder, keeps a copy of the finished frame when asked, and shows it.
// Headless worlds have none (create() returns nullptr); so has a machine where no GL context
// can be made (logged).
//
// The state overlays start from: viewport the whole drawable, depth test and face culling off,
// alpha blending on (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), no program, no vertex array bound.
#include <memory>
#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/SceneRenderer.h"

namespace eng {

class World;

class RenderSystem : public WorldSystem {
 public:
  // Opens the window the world's options describe (WorldOptions::window).
  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);
  // Why the last create() made no renderer ("" when it did).
  static const std::string& lastError();

  RenderSystem(World& world, std::unique_ptr<RenderWindow> window);
  ~RenderSystem() override;

  void onDraw(World& world) override;
  // Behind the loading screen, not in the middle of play.
  void onSceneLoaded(World& world, int index) override;
  void onShutdown(World& world) override;

  RenderWindow& window() { return *window_; }
  void setFullscreen(bool on);
  bool fullscreen() const { return window_->fullscreen(); }
  void setVsync(bool on) { window_->setVsync(on); }

  // While on, every finished frame is copied into capturedFrame() before it is shown.
  void setCapture(bool on) { capture_ = on; }
  const PixelImage& capturedFrame() const { return captured_; }
  bool saveCapturedFrame(const std::string& pngPath) const { return captured_.savePng(pngPath); }

  const RenderStats& stats() const { return scene_->stats(); }
  SceneRenderer& sceneRenderer() { return *scene_; }

 private:
  void drawOverlays(World& world, int width, int height);
  void readBack(int width, int height);

  std::unique_ptr<RenderWindow> window_;
  std::unique_ptr<SceneRenderer> scene_;
  bool capture_ = false;
  bool shownFirstFrame_ = false;
  PixelImage captured_;
};

}  // namespace eng
