/*
 * Turns the world's real-time clock and frame count into delivery times for queued events, and
 * drives the advert screen after them in each update.
 */
#include "engine/services/AdSimulation.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"

namespace eng {

namespace {

// In a window the headless setting is ignored and the player's button presses decide.
AdViewer defaultViewer(const World& world, const SimulatedAdSettings& settings) {
  return world.options().headless ? settings.headlessViewer : AdViewer{AdViewer::Action::Player, 0};
}

}  // namespace

AdSimulation::AdSimulation(World& world, SimulatedAdSettings settings)
    : world_(world), settings_(std::move(settings)), screen_(world, defaultViewer(world, settings_)) {}

// With a count of 8, an event posted between frames is stamped 7, so the update of frame 8 can
// deliver it.
void AdSimulation::later(double seconds, std::function<void()> fn) {
  // Posted between frames, it belongs to the frame just run, so the next one may deliver it.
  long long frame = world_.time().frameCount - (world_.inFrame() ? 0 : 1);
  queue_.post(world_.time().realTime + seconds, frame, std::move(fn));
}

bool AdSimulation::online() const {
  return Device::internetReachability() != NetworkReachability::None;
}

void AdSimulation::update() {
  // Read again each frame, because settings() lets callers change the viewer while running.
  screen_.setDefaultViewer(defaultViewer(world_, settings_));
  queue_.deliver(world_.time().realTime, world_.time().frameCount);
  screen_.update();
}

void AdSimulation::shutdown() {
  queue_.clear();
  screen_.shutdown();
}

}  // namespace eng
