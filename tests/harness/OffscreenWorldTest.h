#pragma once
// A world with a real GL context in SDL's offscreen driver, for drawing tests: draw() runs one
// frame and returns the captured picture. Skips when no GL context can be made at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "harness/WorldFixture.h"

namespace testing_support {

class OffscreenWorldTest : public ::testing::Test {
 protected:
  static constexpr int kW = 160;
  static constexpr int kH = 120;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    world_ = std::make_unique<eng::World>(offscreenOptions(testContentDir()));
    render_ = world_->system<eng::RenderSystem>();
    if (!render_) GTEST_SKIP() << "no GL context: " << eng::RenderSystem::lastError();
    render_->setCapture(true);
  }
  void TearDown() override { world_.reset(); }
  // A world drawn into a kW x kH offscreen window, reading content from `contentDir`.
  static eng::WorldOptions offscreenOptions(const std::string& contentDir) {
    eng::WorldOptions o;
    o.contentDir = contentDir;
    o.headless = false;
    o.window.width = kW;
    o.window.height = kH;
    o.window.vsync = false;
    return o;
  }
  const eng::PixelImage& draw() {
    world_->frame(1.0 / 60);
    return render_->capturedFrame();
  }

  std::unique_ptr<eng::World> world_;
  eng::RenderSystem* render_ = nullptr;
};

}  // namespace testing_support
