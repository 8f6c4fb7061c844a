// Draws small scenes into an offscreen GL context (SDL_VIDEODRIVER=offscreen, no X server) and
// checks pixels of the finished frame: sky, a red box ahead, the ground seen from above (so
// front faces and culling are right), a second coloured quad, fog, shared materials and the
// sky's rotation. Skipped only when no GL context can be made at all.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlTexture.h"
#include "engine/render/MipChain.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PoseProviders.h"
#include "engine/render/PoseSmoothing.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Skybox.h"
#include "harness/OffscreenWorldTest.h"
#include "harness/WorldFixture.h"

namespace {

using eng::Color;


// Camera 5 m behind the origin looking along +z; flat light (ambient 1, no sun) so a surface
// shows its colour exactly; a one-colour sky; a red unit box at the origin; a blue ground 1.5 m
// below; a green unlit quad up and to the right.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5],
   "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": [1, 0, 1]}]},
  {"name": "Sun", "rotation": [50, 30, 0],
   "components": [{"type": "Light", "intensity": 0, "ambient": [1, 1, 1]}]},
  {"name": "Sky", "components": [{"type": "Skybox", "topColor": [0.2, 0.4, 0.8],
   "horizonColor": [0.2, 0.4, 0.8], "bottomColor": [0.2, 0.4, 0.8], "sunSize": 0}]},
  {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "box", "color": [1, 0, 0]}]},
  {"name": "Ground", "position": [0, -1.5, 0],
   "components": [{"type": "MeshRenderer", "mesh": "plane", "size": [200, 1, 200], "color": [0, 0, 1]}]},
  {"name": "Marker", "position": [2, 1.2, -1],
   "components": [{"type": "MeshRenderer", "mesh": "quad", "size": [0.8, 0.8, 1], "color": [0, 1, 0],
                   "unlit": true}]}
]})";

// A physics body stand-in: when smoothing, it reports a pose 1.5 m to the left of where its
// object is, and remembers the fraction it was asked for.
class FakeBody : public eng::Component, public eng::InterpolatedPoseProvider {
  WS_COMPONENT(FakeBody)
 public:
  bool smooth = true;
  float askedAlpha = -1;
  void onEnable() override { eng::PoseProviders::of(world()).add(*this); }
  void onDisable() override { eng::PoseProviders::removeFrom(world(), *this); }
  bool interpolatedWorldPose(float alpha, eng::Vec3& position, eng::Quat& rotation) override {
    askedAlpha = alpha;
    if (!smooth) return false;
    position = transform().position() + eng::Vec3(-1.5f, 0, 0);
    rotation = transform().rotation();
    return true;
  }
};
WS_REGISTER(FakeBody) {}

// Overlays record the order they ran in; the second paints a corner white with a scissored clear.
class RecordingOverlay : public eng::WorldSystem, public eng::RenderOverlay {
 public:
  RecordingOverlay(int order, std::vector<int>& log, bool paint) : order_(order), log_(log), paint_(paint) {}
  void drawOverlay(eng::World&, const eng::ViewportInfo& v) override {
    log_.push_back(order_);
    size_ = v;
    if (!paint_) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 10, 10);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  int overlayOrder() const override { return order_; }
  eng::ViewportInfo size_;

 private:
  int order_;
  std::vector<int>& log_;
  bool paint_;
};

class DrawingTest : public testing_support::OffscreenWorldTest {
 protected:

  void load(const char* json) { ASSERT_NE(world_->instantiateJson(nlohmann::json::parse(json), "test"), nullptr); }
  // Pixel (x, y) from the lower left, in fractions of the frame.
  static Color at(const eng::PixelImage& img, float fx, float fy) {
    return img.pixel(static_cast<int>(fx * (img.width() - 1)), static_cast<int>(fy * (img.height() - 1)));
  }
  static void expectColor(const Color& got, const Color& want, const char* where, float tol = 0.04f) {
    EXPECT_NEAR(got.r, want.r, tol) << where;
    EXPECT_NEAR(got.g, want.g, tol) << where;
    EXPECT_NEAR(got.b, want.b, tol) << where;
  }

  testing_support::LogCapture log_;
};

TEST_F(DrawingTest, SkyBoxGroundAndQuad) {
  load(kScene);
  const eng::PixelImage& img = draw();
  ASSERT_EQ(img.width(), kW);
  ASSERT_EQ(img.height(), kH);
  EXPECT_EQ(world_->screen().width, kW);
  EXPECT_EQ(world_->screen().height, kH);
  expectColor(at(img, 0.5f, 0.5f), Color(1, 0, 0), "box in the centre");
  expectColor(at(img, 0.1f, 0.95f), Color(0.2f, 0.4f, 0.8f), "sky at the top left");
  expectColor(at(img, 0.5f, 0.05f), Color(0, 0, 1), "ground below, seen from above");
  // The quad's centre (2, 1.2, -1) is 4 m ahead: x = 0.5 + 2 / (4 tan30 * aspect) / 2.
  float fx = 0.5f + 0.5f * 2.0f / (4 * std::tan(30 * eng::kDeg2Rad) * (float(kW) / kH));
  float fy = 0.5f + 0.5f * 1.2f / (4 * std::tan(30 * eng::kDeg2Rad));
  expectColor(at(img, fx, fy), Color(0, 1, 0), "green quad up and right");
  EXPECT_TRUE(log_.errors().empty()) << log_.errors().front();
}

// Nothing presents an offscreen frame, so the window waits for the GPU itself after each swap;
// the frames drawn in a row still each show the scene as it was when drawn.
TEST_F(DrawingTest, OffscreenFramesAreWaitedForAndEachShowsItsOwnScene) {
  load(kScene);
  EXPECT_FALSE(render_->window().displayPaced());
  eng::MeshRenderer* box = world_->find("Box")->getComponent<eng::MeshRenderer>();
  for (bool shown : {true, false, true, false, true}) {
    box->setVisible(shown);
    expectColor(at(draw(), 0.5f, 0.5f), shown ? Color(1, 0, 0) : Color(0.2f, 0.4f, 0.8f),
                shown ? "the box, shown this frame" : "the sky, the box hidden this frame");
  }
}

// The UI draws over the 3D view in the same frame, before the frame is read back.
TEST_F(DrawingTest, UiImageOverTheView) {
  load(kScene);
  // A 1920x1080 canvas scaled to 160x120 by height: a 270-unit square whose lower-left corner
  // is at (90, 90) covers pixels 10..40 from the lower left.
  load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Badge", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [90, 90], "sizeDelta": [270, 270]},
      {"type": "Image", "color": [1, 1, 0, 1]}]}]}]})");
  const eng::PixelImage& img = draw();
  expectColor(img.pixel(25, 25), Color(1, 1, 0), "UI image at the lower left");
  expectColor(img.pixel(5, 5), Color(0, 0, 1), "ground next to it");
  expectColor(at(img, 0.5f, 0.5f), Color(1, 0, 0), "the box still in the middle");
}

TEST_F(DrawingTest, HiddenRendererAndMovedCamera) {
  load(kScene);
  world_->find("Box")->getComponent<eng::MeshRenderer>()->setVisible(false);
  expectColor(at(draw(), 0.5f, 0.5f), Color(0.2f, 0.4f, 0.8f), "sky where the hidden box was");
  world_->find("Box")->getComponent<eng::MeshRenderer>()->setVisible(true);
  // Turned right by 90 degrees the camera no longer sees the box.
  world_->find("Main Camera")->transform().setEulerAngles({0, 90, 0});
  expectColor(at(draw(), 0.5f, 0.5f), Color(0.2f, 0.4f, 0.8f), "sky ahead after turning");
}

TEST_F(DrawingTest, SharedMaterialChangesEveryRendererUsingIt) {
  load(kScene);
  auto suit = std::make_shared<eng::Material>("Suit");
  suit->setColor(Color(1, 1, 0));
  eng::RenderScene::of(*world_).materials().add(suit);
  load(R"({"objects": [
    {"name": "Left", "position": [-1, 0, -3], "components": [{"type": "MeshRenderer", "size": [0.5, 0.5, 0.5], "materials": ["Suit"]}]},
    {"name": "Right", "position": [1, 0, -3], "components": [{"type": "MeshRenderer", "size": [0.5, 0.5, 0.5], "materials": ["Suit"]}]}
  ]})");
  // 2 m ahead, 1 m to the side.
  float dx = 0.5f / (2 * std::tan(30 * eng::kDeg2Rad) * (float(kW) / kH));
  expectColor(at(draw(), 0.5f - dx, 0.5f), Color(1, 1, 0), "left, yellow");
  suit->setColor(Color(0, 1, 1));
  const eng::PixelImage& img = draw();
  expectColor(at(img, 0.5f - dx, 0.5f), Color(0, 1, 1), "left, cyan after the change");
  expectColor(at(img, 0.5f + dx, 0.5f), Color(0, 1, 1), "right, cyan after the change");
}

// Props placed one by one, with the same mesh and look, are drawn together; what is out of view
// is skipped.
TEST_F(DrawingTest, ManyPropsOfOneLookDrawInOneCall) {
  load(kScene);
  nlohmann::json props{{"objects", nlohmann::json::array()}};
  for (int i = 0; i < 300; ++i)
    props["objects"].push_back({{"name", "Post"}, {"position", {((i % 20) - 10) * 0.25, 1.5, 2 + i / 20}},
                                {"components", {{{"type", "MeshRenderer"}, {"size", {0.2, 0.2, 0.2}},
                                                 {"color", {1, 1, 1}}}}}});
  props["objects"].push_back({{"name", "Behind"}, {"position", {0, 0, -20}},
                              {"components", {{{"type", "MeshRenderer"}, {"color", {1, 1, 1}}}}}});
  ASSERT_NE(world_->instantiateJson(props, "props"), nullptr);
  draw();
  const eng::RenderStats& s = render_->stats();
  // Red box, ground, green quad, the posts, and the sky.
  EXPECT_EQ(s.drawCalls, 5);
  EXPECT_GE(s.instances, 303);
  EXPECT_GE(s.culled, 1) << "the box behind the camera is skipped";
}

TEST_F(DrawingTest, FogFadesFarSurfacesIntoTheFogColour) {
  load(kScene);
  load(R"({"objects": [{"name": "Fog", "components": [{"type": "Environment", "fogColor": [1, 1, 1],
    "fogMode": 1, "fogStart": 1, "fogEnd": 4}]}]})");
  // The box's front face is 4.5 m away, beyond the fog's end.
  expectColor(at(draw(), 0.5f, 0.5f), Color(1, 1, 1), "box fogged out");
}

TEST_F(DrawingTest, SmoothedBodyDrawsItsChildrenAtTheInterpolatedPose) {
  load(kScene);
  load(R"({"objects": [{"name": "Body", "position": [0, 0, -2], "components": [{"type": "FakeBody"}],
    "children": [{"name": "Wing", "components": [{"type": "MeshRenderer", "size": [0.6, 0.6, 0.6],
    "color": [1, 1, 1], "unlit": true}]}]}]})");
  auto* body = world_->find("Body")->getComponent<FakeBody>();
  world_->frame(0.03);  // one step run, half of the next owed
  EXPECT_NEAR(body->askedAlpha, 0.5f, 1e-3f);
  const eng::PixelImage& img = render_->capturedFrame();
  // 3 m ahead, drawn 1.5 m to the left: a quarter of the half-width at 60 degrees, 4:3.
  float dx = 0.5f * 1.5f / (3 * std::tan(30 * eng::kDeg2Rad) * (float(kW) / kH));
  expectColor(at(img, 0.5f - dx, 0.5f), Color(1, 1, 1), "child drawn at the smoothed pose");
  expectColor(at(img, 0.5f, 0.5f), Color(1, 0, 0), "the red box behind, where the child is not");
  body->smooth = false;
  expectColor(at(draw(), 0.5f, 0.5f), Color(1, 1, 1), "without smoothing, at the object's pose");
}

// Two worlds in one process each open the window their own options name and smooth only their
// own bodies: drawing one never asks the other's.
TEST_F(DrawingTest, TwoWorldsKeepTheirOwnWindowsAndSmoothedBodies) {
  eng::WorldOptions wide = offscreenOptions(testing_support::testContentDir());
  wide.window.width = 2 * kW;
  eng::World other(wide);
  auto* otherRender = other.system<eng::RenderSystem>();
  ASSERT_NE(otherRender, nullptr) << eng::RenderSystem::lastError();
  otherRender->setCapture(true);
  const char* body = R"({"objects": [{"name": "Body", "position": [0, 0, -2], "components": [{"type": "FakeBody"}],
    "children": [{"name": "Wing", "components": [{"type": "MeshRenderer", "size": [0.6, 0.6, 0.6],
    "color": [1, 1, 1], "unlit": true}]}]}]})";
  load(kScene);
  load(body);
  ASSERT_NE(other.instantiateJson(nlohmann::json::parse(kScene), "test"), nullptr);
  ASSERT_NE(other.instantiateJson(nlohmann::json::parse(body), "test"), nullptr);
  auto* mine = world_->find("Body")->getComponent<FakeBody>();
  auto* theirs = other.find("Body")->getComponent<FakeBody>();
  theirs->smooth = false;

  other.frame(1.0 / 60);
  EXPECT_EQ(mine->askedAlpha, -1) << "the other world's drawing asked this world's body";
  EXPECT_EQ(otherRender->capturedFrame().width(), 2 * kW);
  expectColor(at(otherRender->capturedFrame(), 0.5f, 0.5f), Color(1, 1, 1), "unsmoothed there: in the middle");
  const eng::PixelImage& img = draw();
  EXPECT_EQ(img.width(), kW);
  float dx = 0.5f * 1.5f / (3 * std::tan(30 * eng::kDeg2Rad) * (float(kW) / kH));
  expectColor(at(img, 0.5f - dx, 0.5f), Color(1, 1, 1), "smoothed here: drawn to the left");
}

TEST_F(DrawingTest, CameraUnderASmoothedBodyMovesWithIt) {
  load(kScene);
  load(R"({"objects": [{"name": "Body", "components": [{"type": "FakeBody"}]}]})");
  // The camera rides the body: shifted left with it, it sees the box right of the middle.
  world_->find("Main Camera")->transform().setParent(&world_->find("Body")->transform());
  const eng::PixelImage& img = draw();
  float dx = 0.5f * 1.5f / (5 * std::tan(30 * eng::kDeg2Rad) * (float(kW) / kH));
  expectColor(at(img, 0.5f + dx, 0.5f), Color(1, 0, 0), "box seen right of the middle");
  expectColor(at(img, 0.5f - dx, 0.5f), Color(0.2f, 0.4f, 0.8f), "sky left of it");
}

TEST_F(DrawingTest, OverlaysRunInOrderBeforeTheFrameIsRead) {
  load(kScene);
  std::vector<int> order;
  world_->addSystem(std::make_unique<RecordingOverlay>(7, order, true));
  world_->addSystem(std::make_unique<RecordingOverlay>(-3, order, false));
  const eng::PixelImage& img = draw();
  auto* painter = world_->systemsOf<RecordingOverlay>().front();
  ASSERT_GE(order.size(), 2u);
  // The UI system (order 100) may be there too; ours keep their relative order.
  EXPECT_EQ(order.front(), -3);
  EXPECT_EQ(std::count(order.begin(), order.end(), 7), 1);
  EXPECT_LT(std::find(order.begin(), order.end(), -3), std::find(order.begin(), order.end(), 7));
  EXPECT_EQ(painter->size_.width, kW);
  EXPECT_EQ(painter->size_.height, kH);
  expectColor(img.pixel(3, 3), Color(1, 1, 1), "the overlay's paint is in the captured frame");
}

TEST_F(DrawingTest, FullScreenOnAndOffAgain) {
  load(kScene);
  render_->setFullscreen(true);
  EXPECT_TRUE(render_->fullscreen());
  EXPECT_GE(draw().width(), kW) << "full screen is the display's size";
  render_->setFullscreen(false);
  EXPECT_FALSE(render_->fullscreen());
  // Back in a window of the size it had, the frame is drawn at that size.
  const eng::PixelImage& img = draw();
  EXPECT_EQ(img.width(), kW);
  EXPECT_EQ(world_->screen().width, kW);
}

// A mipmapped texture's smaller levels, as GL holds them, are the CPU's box filter of the level
// above, down to one pixel.
TEST_F(DrawingTest, MipmapLevelsUploadedAreTheBoxFilteredPicture) {
  if (render_->window().gles()) GTEST_SKIP() << "GLES cannot read a texture back";
  constexpr int w = 12, h = 5;
  std::vector<std::uint8_t> level(w * h * 4);
  for (size_t i = 0; i < level.size(); ++i) level[i] = static_cast<std::uint8_t>(i * 37 % 251);
  eng::GlTexture tex;
  ASSERT_TRUE(tex.create(w, h, level.data(), {eng::TextureFilter::Mipmapped, eng::TextureWrap::Repeat}));
  tex.bind(0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  int lw = w, lh = h;
  for (int lod = 1; lw > 1 || lh > 1; ++lod) {
    int nw = 0, nh = 0;
    level = eng::MipChain::halve(level.data(), lw, lh, nw, nh);
    lw = nw;
    lh = nh;
    GLint gw = 0, gh = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, lod, GL_TEXTURE_WIDTH, &gw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, lod, GL_TEXTURE_HEIGHT, &gh);
    ASSERT_EQ(gw, lw) << "level " << lod;
    ASSERT_EQ(gh, lh) << "level " << lod;
    std::vector<std::uint8_t> held(level.size());
    glGetTexImage(GL_TEXTURE_2D, lod, GL_RGBA, GL_UNSIGNED_BYTE, held.data());
    EXPECT_EQ(held, level) << "level " << lod;
  }
}

// Loading a scene loads every texture its renderers, terrain and sky draw with, also those of
// things out of view, so none is first met (decoded, uploaded) in the middle of play.
TEST_F(DrawingTest, SceneLoadLoadsTheTexturesOfEverythingInIt) {
  std::string dir = std::string(WS_BINARY_DIR) + "/preload-test-content";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/textures");
  std::filesystem::create_directories(dir + "/scenes");
  for (const char* name : {"behind", "ground", "panorama"})
    ASSERT_TRUE(eng::PixelImage(4, 4, Color(0, 1, 0)).savePng(dir + "/textures/" + name + ".png"));
  std::ofstream(dir + "/build.json") << R"({"scenes": ["Course"]})";
  // The camera looks along +z; the box is 50 m behind it.
  std::ofstream(dir + "/scenes/Course.json") << R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 20, 0],
     "components": [{"type": "Camera", "fieldOfView": 60}]},
    {"name": "Sky", "components": [{"type": "Skybox", "texture": "textures/panorama.png"}]},
    {"name": "Ground", "position": [-100, 0, -100], "components": [{"type": "TerrainRenderer",
     "size": [200, 5, 200], "cells": 8, "texture": "textures/ground.png"}]},
    {"name": "Behind", "position": [0, 20, -50], "components": [{"type": "MeshRenderer", "mesh": "box",
     "texture": "textures/behind.png"}]}
  ]})";
  world_.reset();
  world_ = std::make_unique<eng::World>(offscreenOptions(dir));
  render_ = world_->system<eng::RenderSystem>();
  ASSERT_NE(render_, nullptr);
  ASSERT_TRUE(world_->loadSceneNow("Course"));
  const eng::TextureCache& cache = render_->sceneRenderer().textures();
  for (const char* name : {"textures/behind.png", "textures/ground.png", "textures/panorama.png"})
    EXPECT_TRUE(cache.contains(name)) << name << " before the first frame";
  size_t loaded = cache.size();
  for (int i = 0; i < 3; ++i) draw();
  EXPECT_EQ(cache.size(), loaded) << "nothing more is loaded while playing";
  EXPECT_TRUE(log_.errors().empty()) << log_.errors().front();
}

// A picture file under the content folder on a quad, the right way up and round, with the
// material's texture offset moving it.
TEST_F(DrawingTest, TextureFromAPngFile) {
  std::string dir = std::string(WS_BINARY_DIR) + "/drawing-test-content";
  std::filesystem::create_directories(dir + "/textures");
  eng::PixelImage pic(2, 2);
  pic.setPixel(0, 1, Color(1, 0, 0));  // top left red, the rest green
  pic.setPixel(1, 1, Color(0, 1, 0));
  pic.setPixel(0, 0, Color(0, 1, 0));
  pic.setPixel(1, 0, Color(0, 1, 0));
  ASSERT_TRUE(pic.savePng(dir + "/textures/pic.png"));
  world_.reset();
  world_ = std::make_unique<eng::World>(offscreenOptions(dir));
  render_ = world_->system<eng::RenderSystem>();
  ASSERT_NE(render_, nullptr);
  render_->setCapture(true);
  // A 2 m quad 2 m ahead fills the middle of the view.
  load(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60}]},
    {"name": "Picture", "position": [0, 0, 2], "components": [{"type": "MeshRenderer", "mesh": "quad",
     "size": [2, 2, 1], "texture": "textures/pic.png", "unlit": true}]}
  ]})");
  const eng::PixelImage& img = draw();
  // The quarters' centres, 0.5 m off the middle at 2 m.
  float dx = 0.5f * 0.5f / (2 * std::tan(30 * eng::kDeg2Rad) * (float(kW) / kH));
  float dy = 0.5f * 0.5f / (2 * std::tan(30 * eng::kDeg2Rad));
  // Mipmapped filtering blends a 2x2 picture; its quarters keep their colour at their centres.
  expectColor(at(img, 0.5f - dx, 0.5f + dy), Color(1, 0, 0), "top left red", 0.3f);
  expectColor(at(img, 0.5f + dx, 0.5f + dy), Color(0, 1, 0), "top right green", 0.3f);
  expectColor(at(img, 0.5f - dx, 0.5f - dy), Color(0, 1, 0), "bottom left green", 0.3f);
  world_->find("Picture")->getComponent<eng::MeshRenderer>()->sharedMaterial()->setTextureOffset(
      eng::Material::kMainTex, {0.5f, 0});
  expectColor(at(draw(), 0.5f + dx, 0.5f + dy), Color(1, 0, 0), "offset by half: red on the right", 0.3f);
  std::filesystem::remove_all(dir);
}

// A panorama sky (left half red, right half green) turned half way round shows its other half.
TEST_F(DrawingTest, SkyRotationTurnsThePanorama) {
  load(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 40}]},
    {"name": "Sky", "components": [{"type": "Skybox", "sunSize": 0}]}
  ]})");
  eng::PixelImage pano(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) pano.setPixel(x, y, x < 4 ? Color(1, 0, 0) : Color(0, 1, 0));
  auto& lib = eng::RenderScene::of(*world_).materials();
  lib.setTexture("test/pano", pano);
  eng::MaterialPtr sky = world_->find("Sky")->getComponent<eng::Skybox>()->material();
  sky->setMainTexture("test/pano");
  Color before = at(draw(), 0.5f, 0.5f);
  sky->setFloat("_Rotation", 180);
  Color after = at(draw(), 0.5f, 0.5f);
  EXPECT_NE(before.r > 0.5f, after.r > 0.5f) << "rotating by 180 degrees must swap the halves";
}

}  // namespace
