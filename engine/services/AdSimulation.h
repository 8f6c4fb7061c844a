#pragma once
// What the three simulated ad networks share: the world's real-time clock and frames, their
// settings, the event queue that delivers every event on a later frame, and the one advert
// screen.
#include <functional>

#include "engine/services/AdEventQueue.h"
#include "engine/services/AdScreen.h"
#include "engine/services/SimulatedAdSettings.h"

namespace eng {

class World;

class AdSimulation {
 public:
  AdSimulation(World& world, SimulatedAdSettings settings);

  World& world() { return world_; }
  SimulatedAdSettings& settings() { return settings_; }
  AdScreen& screen() { return screen_; }

  // Runs fn on the main thread `seconds` of real time from now, and on a later frame even
  // when the delay is 0.
  void later(double seconds, std::function<void()> fn);
  // The networks fill nothing while the device reaches no network.
  bool online() const;
  // Once a frame: due events, then the advert on screen.
  void update();
  void shutdown();

 private:
  World& world_;
  SimulatedAdSettings settings_;
  AdEventQueue queue_;
  AdScreen screen_;
};

}  // namespace eng
