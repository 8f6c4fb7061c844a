// The UI's per-frame costs, headless: a timer text laid out anew every frame (glyphs come from
// the atlas, nothing is rendered), and a HUD of 40 images and 10 changing texts laid out and
// turned into one frame mesh.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include "bench/BenchHud.h"

namespace {

using bench_support::timerText;
using bench_support::hudElement;

struct Hud {
  explicit Hud(int texts, int images) : world(options()) {
    world.addSystem(eng::UiSystem::create(world, world.options()));
    ui = world.system<eng::UiSystem>();
    eng::GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    for (int i = 0; i < images; ++i)
      hudElement(world, canvas, {100.0f + 40 * i, 100.0f + 20 * (i % 10)}, {80, 80})
          .addComponent<eng::Image>()
          .color = {1, 1, 1, 0.8f};
    for (int i = 0; i < texts; ++i) {
      auto& t =
          hudElement(world, canvas, {200.0f + 150 * i, 900}, {300, 80}).addComponent<eng::Text>();
      t.fontSize = 40;
      this->texts.push_back(&t);
    }
    world.frame(0);
  }
  static eng::WorldOptions options() {
    eng::WorldOptions o;
    o.createSystems = false;
    return o;
  }
  eng::World world;
  eng::UiSystem* ui = nullptr;
  std::vector<eng::Text*> texts;
};

void ui_timer_text_relayout_us(benchmark::State& state) {
  Hud hud(1, 0);
  eng::Text& timer = *hud.texts[0];
  eng::UiMesh mesh;
  int frame = 0;
  for (int i = 0; i < 6000; ++i) {  // every digit seen once, as after the first seconds of play
    timer.text = timerText(i);
    timer.buildMesh({0, 0, 300, 80}, 1, 1, mesh);
  }
  for (auto _ : state) {
    timer.text = timerText(frame++);
    mesh.clear();
    timer.buildMesh({0, 0, 300, 80}, 1, 1, mesh);
    benchmark::DoNotOptimize(mesh.vertices().data());
  }
}
BENCHMARK(ui_timer_text_relayout_us)->Unit(benchmark::kMicrosecond);

void ui_hud_frame_mesh_us(benchmark::State& state) {
  Hud hud(10, 40);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < hud.texts.size(); ++i)
      hud.texts[i]->text = timerText(frame + static_cast<int>(i) * 37);
    hud.world.frame(1.0 / 60);
    benchmark::DoNotOptimize(hud.ui->buildFrameMesh().vertices().data());
  }
}
BENCHMARK(ui_hud_frame_mesh_us)->Unit(benchmark::kMicrosecond);

}  // namespace
