#pragma once
// A platform service that takes part in the frame (physics, tweens, animation, input, drawing).
// Systems register a factory next to their definition; every world builds the registered ones.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;
struct WorldOptions;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void onFrameStart(World&) {}              // input events
  virtual void onPhysicsStep(World&, float /*dt*/) {}  // after the components' physics-step hooks
  virtual void onAfterRoutines(World&) {}           // tweens, then animation (by order)
  virtual void onDraw(World&) {}
  virtual void onSceneLoaded(World&, int /*index*/) {}
  virtual void onShutdown(World&) {}
};

struct SystemEntry {
  std::string name;
  int order;  // smaller runs first in every pass
  std::function<std::unique_ptr<WorldSystem>(World&, const WorldOptions&)> create;  // may return null
};

class SystemRegistry {
 public:
  static SystemRegistry& instance();
  void add(SystemEntry e);
  const std::vector<SystemEntry>& entries() const { return entries_; }

 private:
  std::vector<SystemEntry> entries_;
};

}  // namespace eng

// WS_REGISTER_SYSTEM(TweenSystem, 100): built with `new TweenSystem(world, options)`.
#define WS_REGISTER_SYSTEM(T, ORDER)                                                     \
  namespace {                                                                            \
  const bool ws_system_registered_##T = [] {                                             \
    ::eng::SystemRegistry::instance().add({#T, ORDER,                                    \
        [](::eng::World& w, const ::eng::WorldOptions& o) -> std::unique_ptr<::eng::WorldSystem> { \
          return T::create(w, o);                                                        \
        }});                                                                             \
    return true;                                                                         \
  }();                                                                                   \
  }
