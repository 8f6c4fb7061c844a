// One headless frame with a simulated advert's panel up: the networks' frame work (events,
// countdown, viewer) and the panel laid out and turned into the frame mesh, over an otherwise
// empty world.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/services/AdServices.h"
#include "engine/ui/UiSystem.h"

namespace {

void frame_with_ad_panel_us(benchmark::State& state) {
  eng::Device::forceReachability(eng::NetworkReachability::LocalNetwork);
  eng::World world;
  auto& ads = *world.system<eng::AdServices>();
  auto& settings = ads.simulation().settings();
  settings.headlessViewer = eng::AdViewer{eng::AdViewer::Action::Player, 0};
  auto& video = settings.network(3).rewardedVideo;
  video.fillRate = 1;
  video.latencyMin = video.latencyMax = 0;
  video.showFailureRate = 0;
  video.advertLength = video.closeAfter = 1e6f;  // up for the whole measurement
  ads.placementBased().initialize("bench");
  world.frame(1.0 / 60);
  eng::GameObject& owner = world.createObject("Owner");
  ads.placementBased().show("rewardedVideo", eng::ShowOptions{eng::OwnedCallback<eng::ShowResult>(owner, [](eng::ShowResult) {})});
  world.frame(1.0 / 60);
  if (!ads.simulation().screen().showing()) state.SkipWithError("the advert did not go up");
  auto* ui = world.system<eng::UiSystem>();
  for (auto _ : state) {
    world.frame(1.0 / 60);
    benchmark::DoNotOptimize(ui->buildFrameMesh().vertices().data());
  }
  eng::Device::reset();
}
BENCHMARK(frame_with_ad_panel_us)->Unit(benchmark::kMicrosecond);

}  // namespace
