// One animation update of a crowd: 50 controllers, each animating 20 parts (four limbs of five
// bones) with position and rotation curves, half of them in the middle of a cross-fade.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimLoader.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace {

constexpr int kControllers = 50;
constexpr int kLimbs = 4;
constexpr int kBones = 5;  // per limb: 20 parts

std::string bonePath(int limb, int bone) {
  std::string p = "Limb" + std::to_string(limb);
  for (int b = 1; b <= bone; ++b) p += "/Bone" + std::to_string(b);
  return p;
}

// Four keys a second of position and rotation on every part; `phase` tells the two clips apart.
nlohmann::json clip(float phase, const char* interpolation) {
  nlohmann::json parts = nlohmann::json::object();
  for (int l = 0; l < kLimbs; ++l)
    for (int b = 0; b < kBones; ++b) {
      nlohmann::json pos = nlohmann::json::array(), rot = nlohmann::json::array();
      for (int k = 0; k <= 4; ++k) {
        const float t = k * 0.25f, s = (k % 2 ? 1.0f : -1.0f) * phase;
        pos.push_back({t, {0.1f * s, 0.2f * b, 0.05f * l}});
        rot.push_back({t, {10 * s, 5.0f * b, 20 * s}});
      }
      parts[bonePath(l, b)] = {{"position", pos}, {"rotation", rot}};
    }
  return {{"length", 1}, {"loop", true}, {"interpolation", interpolation}, {"parts", parts}};
}

nlohmann::json controllerJson() {
  return {
      {"parameters", {{{"name", "Go"}, {"type", "bool"}}}},
      {"default", "A"},
      {"states",
       {{{"name", "A"}, {"clip", clip(1, "smooth")}},
        {{"name", "B"}, {"clip", clip(2, "linear")}}}},
      // A fade far longer than the run keeps those animators blending two clips throughout.
      {"transitions",
       {{{"from", "A"}, {"to", "B"}, {"fade", 1e6}, {"when", {{{"bool", "Go"}, {"is", true}}}}}}}};
}

void buildRig(eng::World& world, int index) {
  eng::GameObject& root = world.createObject("Flyer" + std::to_string(index));
  for (int l = 0; l < kLimbs; ++l) {
    eng::GameObject* parent = &world.createObject("Limb" + std::to_string(l), &root);
    for (int b = 1; b < kBones; ++b)
      parent = &world.createObject("Bone" + std::to_string(b), parent);
  }
  static auto data =
      eng::AnimLoader::parseController(controllerJson(), "bench", world.contentDir());
  auto& a = root.addComponent<eng::Animator>();
  a.setController(data);
  if (index % 2) a.setBool("Go", true);
}

void animation_update_us(benchmark::State& state) {
  eng::World world;
  for (int i = 0; i < kControllers; ++i) buildRig(world, i);
  world.frame(1.0 / 60);  // starts the fades
  auto* anim = world.system<eng::AnimSystem>();
  if (!anim || anim->animatorCount() != kControllers) {
    state.SkipWithError("animators not running");
    return;
  }
  for (auto _ : state) anim->update(1.0f / 60);
}
BENCHMARK(animation_update_us)->Unit(benchmark::kMicrosecond);

}  // namespace
