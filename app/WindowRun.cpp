/*
 * Opens a world with a window and drives it in one of two ways: in real time until quitting is
 * requested, or for a fixed number of equal steps ending in a picture. Both share openWorld and
 * loadStartScene, so options for size, scene, level and capture act alike. They differ when there
 * is no renderer: the real-time run goes headless, while the screenshot run fails.
 */
#include "app/WindowRun.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/HeadlessRun.h"
#include "app/LevelLaunch.h"
#include "app/Startup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/render/RenderSystem.h"

namespace app {
namespace {

// A world with a window; nullptr (and the reason printed) when there is no renderer.
std::unique_ptr<eng::World> openWorld(const AppOptions& opts, bool vsync) {
  eng::WorldOptions wo = worldOptions(opts, false);
  wo.window.width = opts.width;
  wo.window.height = opts.height;
  wo.window.fullscreen = opts.fullscreen;
  wo.window.vsync = vsync;
  // Set before the world is constructed, as that is where the window options are handed over.
  eng::Device::keepWindowMode(true);  // the options chose the window's mode, not the game
  auto world = std::make_unique<eng::World>(wo);
  if (!world->system<eng::RenderSystem>()) {
    std::fprintf(stderr, "wingsuit: no window: %s\n", eng::RenderSystem::lastError().c_str());
    return nullptr;
  }
  return world;
}

bool loadStartScene(eng::World& world, const AppOptions& opts) {
  // startLevel runs a frame itself, so capture has to begin before it, as in runLevelHeadless. The
  // path below runs no frame between loading and capture.
  if (opts.level > 0) return startInputCapture(world, opts) && startLevel(world, opts);
  if (world.buildList().count() == 0) {
    std::fprintf(stderr, "wingsuit: the build list is empty or missing in %s\n", world.contentDir().c_str());
    return false;
  }
  std::string scene = opts.scene.empty() ? *world.buildList().nameAt(0) : opts.scene;
  if (!world.loadSceneNow(scene)) {
    std::fprintf(stderr, "wingsuit: cannot load scene '%s': %s\n", scene.c_str(), world.lastLoadError().c_str());
    return false;
  }
  if (!startInputCapture(world, opts)) {
    std::fprintf(stderr, "wingsuit: cannot use the --record / --replay file\n");
    return false;
  }
  queueAdsCheck(world, opts);
  return true;
}

}  // namespace

int runWindowed(const AppOptions& opts) {
  auto world = openWorld(opts, true);
  if (!world) {
    std::printf("running headless on the virtual clock instead\n");
    std::fflush(stdout);
    return opts.level > 0 ? runLevelHeadless(opts) : runHeadless(opts);
  }
  if (!loadStartScene(*world, opts)) return 1;
  using Clock = std::chrono::steady_clock;
  // Taken after loading, so the first step does not include the loading time.
  auto last = Clock::now();
  while (!world->quitRequested()) {
    auto now = Clock::now();
    world->frame(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  return 0;
}

int runScreenshot(const AppOptions& opts) {
  // Without vsync the frames need not wait for a screen; the fixed step below sets the virtual
  // time.
  auto world = openWorld(opts, false);
  if (!world || !loadStartScene(*world, opts)) return 1;
  // Not null: openWorld returns a world only if it has a render system.
  auto* render = world->system<eng::RenderSystem>();
  for (int i = 0; i < opts.frames; ++i) {
    // Only the last frame is captured: with 3 frames, that is i == 2. The parser's minimum of 1
    // ensures there is one.
    render->setCapture(i == opts.frames - 1);
    world->frame(opts.frameDt);
  }
  if (!render->saveCapturedFrame(opts.screenshotFile)) {
    std::fprintf(stderr, "wingsuit: cannot write the screenshot %s\n", opts.screenshotFile.c_str());
    return 1;
  }
  const auto& img = render->capturedFrame();
  const auto& stats = render->stats();
  std::printf("wrote %s (%dx%d) after %d frames of scene '%s': %d draw calls, %lld triangles\n",
              opts.screenshotFile.c_str(), img.width(), img.height(), opts.frames,
              world->activeSceneName().c_str(), stats.drawCalls, stats.triangles);
  std::fflush(stdout);
  return 0;
}

}  // namespace app
