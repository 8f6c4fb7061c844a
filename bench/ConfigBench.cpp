// Reading the shipped remote configuration as the start scene does: both files and every picture
// they link to, from content/ through the web system, until nothing is left to fetch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/net/WebSystem.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/MenuSceneRequest.h"

namespace {

constexpr int kMaxPolls = 100000;

const nlohmann::json kPromotionRoot = nlohmann::json::parse(R"({"objects": [{"name": "AdManager",
    "components": [{"type": "KeepAcrossScenes"}, {"type": "AdManager"}, {"type": "XMLReader"}]}]})");

// Milliseconds from the reader's start until its last picture is in; negative when it failed.
double loadOnce() {
  eng::WorldOptions o;
  o.contentDir = WS_CONTENT_DIR;
  eng::World world(o);
  if (!world.instantiateJson(kPromotionRoot, "bench")) return -1;
  auto* web = world.system<eng::WebSystem>();
  const auto start = std::chrono::steady_clock::now();
  world.frame(0);  // starts: both files requested
  for (int i = 0; i < kMaxPolls && web->pendingCount() > 0; ++i) {
    web->waitForNetwork(0.05);
    world.frame(0);
  }
  const auto end = std::chrono::steady_clock::now();
  const game::AdManager* ads = game::AdManager::instance.get();
  if (!ads || !ads->menuAdImg || ads->MgImgList.empty() || !ads->MgImgList.back()) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

static void config_load_ms(benchmark::State& state) {
  eng::Store::install(std::make_shared<eng::MemoryStore>());
  eng::Store::current().setString("IsGotWelcomeGift", "true");
  eng::Device::forceReachability(eng::NetworkReachability::LocalNetwork);
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    game::MenuSceneRequest::reset();
    game::MenuSceneRequest::claim();  // the menu scene stays unloaded: only the configuration counts
    const double ms = loadOnce();
    if (ms < 0) {
      state.SkipWithError("the shipped configuration did not load in full");
      break;
    }
    total += ms;
    ++runs;
  }
  if (runs > 0) state.counters["value"] = total / runs;
  state.SetLabel("ms");
  game::MenuSceneRequest::reset();
  eng::Device::reset();
  eng::Store::install(nullptr);
}
BENCHMARK(config_load_ms)->Iterations(20)->Unit(benchmark::kMillisecond);
