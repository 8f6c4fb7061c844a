// Drawing speed at 1280x720 in an offscreen GL context (SDL_VIDEODRIVER=offscreen): a scene of
// about 50,000 triangles (a terrain and 400 instanced props) with fog and a sky, under a HUD of
// 40 images and 10 texts that change every frame.
//   render_fps_720p       frames per second of the whole engine frame (finished on the GPU)
//   render_vs_bare_ratio  that frame's time over the time of a bare loop drawing the same
//                         meshes with the same shader and nothing else, measured alternately
//                         in the same run
// llvmpipe's thread count follows LP_NUM_THREADS.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/Camera.h"
#include "engine/render/GlMesh.h"
#include "engine/render/GlShader.h"
#include "engine/render/GlTexture.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "bench/BenchHud.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTerrainCells = 150;  // 45,000 triangles
constexpr int kProps = 200;         // of each kind: boxes (12 triangles) and cones (24)
constexpr eng::Vec3 kTerrainSize{1000, 150, 1000};

// The names Terrain, Rocks and Trees are looked up by placeProps and buildBare, which use the
// results without a null check, so renaming an object here means renaming it there. bareFrame
// repeats the fog range (200 to 1600) and the two prop colours as literals; a change to one side
// only makes the two loops draw different pictures.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [500, 420, -250], "rotation": [32, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 1, "farClipPlane": 3000}]},
  {"name": "Sun", "rotation": [45, -30, 0], "components": [{"type": "Light", "intensity": 1.0}]},
  {"name": "Sky", "components": [{"type": "Skybox"}]},
  {"name": "Fog", "components": [{"type": "Environment", "fogStart": 200, "fogEnd": 1600}]},
  {"name": "Terrain", "components": [{"type": "TerrainRenderer", "size": [1000, 150, 1000], "cells": 150,
    "seed": 3}]},
  {"name": "Rocks", "components": [{"type": "InstancedRenderer", "mesh": "box", "color": [0.6, 0.55, 0.5]}]},
  {"name": "Trees", "components": [{"type": "InstancedRenderer", "mesh": "cone", "radius": 4, "height": 14,
    "segments": 12, "color": [0.2, 0.45, 0.25]}]}
]})";

using bench_support::timerText;
using bench_support::hudElement;

// The scene, its HUD and, drawn in the same context, the bare loop's copies of its meshes.
struct RenderRig {
  // Declared first, so it is destroyed last: the shader, meshes and textures below go while the
  // world that holds their GL context is still alive.
  std::unique_ptr<eng::World> world;
  eng::RenderSystem* render = nullptr;
  // Not owned; the components belong to the world.
  std::vector<eng::Text*> texts;
  int frame = 0;

  // Bare loop.
  eng::GlShader shader;
  eng::GlMesh terrain, box, cone;
  eng::GlTexture grain, white;
  // Buffer of model matrices shared by the three bare draws; 0 until buildBare creates it, which
  // the destructor checks.
  unsigned int instances = 0;
  int boxCount = 0, coneCount = 0;
  eng::Mat4 viewProj{1};
  eng::Vec3 cameraPos{0};

  // Returns false with the reason in `error`; the rig can still be destroyed then, as `render` and
  // `instances` stay zero until they are set. The bare set-up comes last because it copies the
  // meshes, prop matrices and camera of the finished scene.
  bool open(std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::WorldOptions o;
    o.headless = false;
    o.window.vsync = false;
    world = std::make_unique<eng::World>(o);
    render = world->system<eng::RenderSystem>();
    if (!render) {
      error = "no GL context: " + eng::RenderSystem::lastError();
      return false;
    }
    world->instantiateJson(nlohmann::json::parse(kScene), "bench");
    placeProps();
    buildHud();
    world->frame(1.0 / 60);  // uploads everything once
    return buildBare(error);
  }

  void placeProps() {
    auto* ground = world->find("Terrain")->getComponent<eng::TerrainRenderer>();
    auto* rocks = world->find("Rocks")->getComponent<eng::InstancedRenderer>();
    auto* trees = world->find("Trees")->getComponent<eng::InstancedRenderer>();
    for (int i = 0; i < kProps; ++i) {
      // A fixed scatter (golden-ratio steps) over the part of the terrain in view.
      float u = std::fmod(0.1f + 0.618034f * static_cast<float>(i), 1.0f);
      // Even steps in depth: z runs from 51.5 for the first rock (v = 0.0025) to 648.5 for the
      // last (v = 0.9975), 3 units apart. With i = 1, u is about 0.718, so x is about 674.
      float v = (static_cast<float>(i) + 0.5f) / kProps;
      float x = 100 + 800 * u, z = 50 + 600 * v;
      rocks->add({x, ground->heightAt(x, z) + 2, z}, eng::fromEuler(0, 37.0f * i, 0), eng::Vec3(6));
      // Starting at 0.5 instead of 0.1 keeps each tree 0.4 of the width away from the rock of the
      // same index: 320 units, or 480 where the fraction wraps round.
      float tx = 100 + 800 * std::fmod(0.5f + 0.618034f * static_cast<float>(i), 1.0f);
      trees->add({tx, ground->heightAt(tx, z + 3) + 7, z + 3});
    }
  }

  void buildHud() {
    eng::GameObject& canvas = world->createObject("Hud");
    canvas.addComponent<eng::Canvas>();
    // Images are 80 wide but only 45 apart, so neighbours overlap, and their alpha of 0.8 gives
    // the HUD translucent layers to draw.
    for (int i = 0; i < 40; ++i)
      hudElement(*world, canvas, {60.0f + 45 * i, 60.0f + 24 * (i % 10)}, {80, 80})
          .addComponent<eng::Image>()
          .color = {1, 1, 1, 0.8f};
    for (int i = 0; i < 10; ++i) {
      auto& t = hudElement(*world, canvas, {100.0f + 180 * i, 980}, {300, 80}).addComponent<eng::Text>();
      t.fontSize = 40;
      texts.push_back(&t);
    }
  }

  void engineFrame() {
    ++frame;
    // The offset of 37 frames per text keeps the ten strings different: at frame 1 the first shows
    // 0:0.1 and the second, at frame 38, 0:0.63. A frame adds at least one hundredth, so no string
    // repeats from one frame to the next.
    for (size_t i = 0; i < texts.size(); ++i) texts[i]->text = timerText(frame + static_cast<int>(i) * 37);
    world->frame(1.0 / 60);
    // GL calls may return before the drawing is done; waiting here puts the GPU's work inside the
    // caller's timing.
    glFinish();
  }

  // Takes its data from the live scene, so both loops draw the same geometry from the same
  // viewpoint. The camera is read once, which holds as long as nothing moves it.
  bool buildBare(std::string& error) {
    if (!shader.build(eng::RenderShaders::surface(1, true), &error)) return false;  // linear fog, as the scene
    auto* ground = world->find("Terrain")->getComponent<eng::TerrainRenderer>();
    auto* rocks = world->find("Rocks")->getComponent<eng::InstancedRenderer>();
    auto* trees = world->find("Trees")->getComponent<eng::InstancedRenderer>();
    terrain.upload(*ground->meshData());
    box.upload(*rocks->meshData());
    cone.upload(*trees->meshData());
    eng::PixelImage img;
    eng::BuiltinTextures::make("builtin:grain", img);
    grain.create(img.width(), img.height(), img.rgba().data(), {eng::TextureFilter::Mipmapped, eng::TextureWrap::Repeat});
    eng::PixelImage w(1, 1, eng::Color(1, 1, 1, 1));
    white.create(1, 1, w.rgba().data());
    // The order is fixed: the terrain's matrix at index 0, then the boxes from 1, then the cones
    // from 1 + boxCount (201 with 200 boxes). bareFrame computes its byte offsets from this. Prop
    // matrices are copied without their object's own transform, which fits because kScene gives
    // Rocks and Trees no position or rotation.
    std::vector<eng::Mat4> m{ground->transform().localToWorld()};
    for (const eng::Mat4& l : *rocks->localInstances()) m.push_back(l);
    for (const eng::Mat4& l : *trees->localInstances()) m.push_back(l);
    boxCount = static_cast<int>(rocks->localInstances()->size());
    coneCount = static_cast<int>(trees->localInstances()->size());
    glGenBuffers(1, &instances);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.size() * sizeof(eng::Mat4)), m.data(), GL_STATIC_DRAW);
    auto* cam = eng::Camera::main(*world);
    viewProj = cam->viewProjection(1280.0f / 720.0f);
    cameraPos = cam->transform().position();
    return true;
  }

  // Sets the GL state and uniforms it relies on every time, because engine frames run in the same
  // context between its calls and may leave other values behind.
  void bareFrame() {
    glViewport(0, 0, 1280, 720);
    glClearColor(0.2f, 0.3f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    shader.use();
    shader.set("uViewProj", viewProj);
    shader.set("uMainTex", 0);
    shader.set("uCameraPos", cameraPos);
    shader.set("uToSun", glm::normalize(-eng::fromEuler(45, -30, 0) * eng::kForward));
    shader.set("uSunColor", eng::Vec3(1, 0.96f, 0.88f));
    shader.set("uAmbient", eng::Vec3(0.38f, 0.42f, 0.5f));
    shader.set("uFogColor", eng::Vec3(0.7f, 0.78f, 0.86f));
    shader.set("uFog", eng::Vec4(0, 200, 1600, 0));
    shader.set("uTexST", eng::Vec4(1, 1, 0, 0));
    shader.set("uLit", 1.0f);
    shader.set("uVertexColor", 1.0f);
    shader.set("uColor", eng::Vec4(1));
    grain.bind(0);
    terrain.drawInstanced(0, instances, 0, 1);
    // A single white texel lets the props go through the terrain's shader, with their colour
    // coming from uColor.
    white.bind(0);
    shader.set("uColor", eng::Vec4(0.6f, 0.55f, 0.5f, 1));
    box.drawInstanced(0, instances, sizeof(eng::Mat4), boxCount);
    shader.set("uColor", eng::Vec4(0.2f, 0.45f, 0.25f, 1));
    // Skips the terrain's matrix and all the boxes to reach the first cone.
    cone.drawInstanced(0, instances, sizeof(eng::Mat4) * static_cast<size_t>(1 + boxCount), coneCount);
    // Leaves no vertex array bound, so a later index-buffer binding can't be recorded in the
    // cone's.
    glBindVertexArray(0);
    render->window().swap();
    glFinish();
  }

  // Runs before the members are destroyed, so making the context current here also serves the
  // shader, meshes and textures released after it.
  ~RenderRig() {
    if (render) render->window().makeCurrent();
    if (instances) glDeleteBuffers(1, &instances);
  }
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The benchmark library may call this several times with growing iteration counts until the
// minimum time is reached; each call opens a new rig and warms it up again. Set-up and warm-up
// stay out of `total`.
void render_fps_720p(benchmark::State& state) {
  RenderRig rig;
  std::string error;
  if (!rig.open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 10; ++i) rig.engineFrame();  // warm caches and glyphs
  double total = 0;
  long long frames = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    rig.engineFrame();
    total += seconds(Clock::now() - t0);
    ++frames;
  }
  // Counts taken from the renderer after the loop, not summed over the frames.
  const auto& s = rig.render->stats();
  state.counters["value"] = total > 0 ? static_cast<double>(frames) / total : 0;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["drawCalls"] = s.drawCalls;
  state.SetLabel("fps");
}
BENCHMARK(render_fps_720p)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void render_vs_bare_ratio(benchmark::State& state) {
  RenderRig rig;
  std::string error;
  if (!rig.open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 10; ++i) {
    rig.engineFrame();
    rig.bareFrame();
  }
  double engine = 0, bare = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    rig.engineFrame();
    // engineFrame has already waited for the GPU by now, so none of its drawing is charged to the
    // bare frame.
    auto t1 = Clock::now();
    rig.bareFrame();
    auto t2 = Clock::now();
    engine += seconds(t1 - t0);
    bare += seconds(t2 - t1);
  }
  state.counters["value"] = bare > 0 ? engine / bare : 0;
  state.SetLabel("x");
}
BENCHMARK(render_vs_bare_ratio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
