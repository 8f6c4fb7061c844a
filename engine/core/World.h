#pragma once
// One running game: its objects, clocks, random generator, delayed calls, routines, scenes and
// platform systems, and the frame that drives them all. The headless loop (virtual clock) and
// the real-time loop both call frame().
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/BuildList.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/WorldOptions.h"
#include "engine/core/WorldSystem.h"

namespace eng {

enum class LoadMode { Single, Additive };

// The drawable size in pixels: set by the window each frame, or by tests; the UI lays out to it.
struct ScreenInfo {
  int width = 1280;
  int height = 720;
  float dpi = 96;
};

// A scene load asked for; done once it took effect (or failed) at the end of a frame.
struct SceneLoadOp {
  int index = -1;
  std::string name;
  LoadMode mode = LoadMode::Single;
  bool async = false;
  bool done = false;
  bool failed = false;
  long long requestedFrame = 0;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects
  GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
  // Destroyed at the end of the frame, with their descendants.
  void destroy(GameObject& obj);
  void destroy(Component& c);
  GameObject* find(const std::string& name, bool includeInactive = false) const;
  GameObject* findByPath(const std::string& path, bool includeInactive = true) const;  // "A/B/C"
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  std::vector<GameObject*> roots() const;
  template <typename T>
  T* findComponent(bool includeInactive = false) const {
    for (auto& o : objects_)
      if (o && o->inWorld_ && (includeInactive || o->activeInHierarchy()))
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  size_t objectCount() const;

  // --- templates and resources: content/templates/NAME.json, content/resources/NAME.json
  GameObject* instantiate(const std::string& templateName, const Vec3& position,
                          const Quat& rotation, GameObject* parent = nullptr);
  GameObject* instantiateResource(const std::string& name, GameObject* parent = nullptr);
  // Builds objects from JSON text (for tests and tools); errors are logged, nullptr returned.
  GameObject* instantiateJson(const nlohmann::json& objectsFile, const std::string& label,
                              GameObject* parent = nullptr);

  // --- scenes
  const BuildList& buildList() const { return buildList_; }
  void setBuildList(BuildList list) { buildList_ = std::move(list); }
  // The content folder's names for physics layers (content/layers.json), read with the world.
  const LayerNames& layerNames() const { return layerNames_; }
  std::shared_ptr<SceneLoadOp> loadScene(const std::string& name, LoadMode mode = LoadMode::Single,
                                         bool async = false);
  std::shared_ptr<SceneLoadOp> loadScene(int index, LoadMode mode = LoadMode::Single,
                                         bool async = false);
  // Loads at once, outside any frame (start-up, tests). False when the scene fails to load.
  bool loadSceneNow(const std::string& name);
  int activeSceneIndex() const { return activeScene_; }
  std::string activeSceneName() const;
  Event<int, LoadMode> sceneLoaded;
  const std::string& lastLoadError() const { return lastLoadError_; }

  // --- time
  const Time& time() const { return time_; }
  // How far the scaled clock is into the next physics step, 0..1: drawing interpolates bodies
  // between their last two steps by this much.
  double physicsAlpha() const {
    double a = physicsDebt_ / Time::kPhysicsStep;  // the step's epsilon can leave it just below 0
    return a < 0 ? 0 : (a > 1 ? 1 : a);
  }
  void setTimeScale(float scale);
  // One frame of `realSeconds` (capped at a third of a second).
  void frame(double realSeconds);
  void runFrames(int frames, double dt);
  // Inside frame(): what runs now belongs to frame time().frameCount; between frames the
  // count already names the next one.
  bool inFrame() const { return inFrame_; }
  void runFor(double seconds, double dt);
  // The window lost or regained focus (or was minimised): sent to every active component.
  void setFocusPaused(bool paused);
  bool focusPaused() const { return focusPaused_; }
  // Something that takes the whole screen, as an advert does on a phone, holds the game clock
  // still: no scaled time passes while a hold is on. Unlike a focus pause it calls no hook and
  // leaves the time scale alone. Holds are counted, so two of them may overlap.
  void suspendGameClock() { ++clockHolds_; }
  void resumeGameClock() {
    if (clockHolds_ > 0) --clockHolds_;
  }
  bool gameClockSuspended() const { return clockHolds_ > 0; }

  const ScreenInfo& screen() const { return screen_; }
  void setScreen(const ScreenInfo& s) { screen_ = s; }

  Random& random() { return random_; }
  const WorldOptions& options() const { return options_; }
  const std::string& contentDir() const { return options_.contentDir; }
  SceneFileCache& sceneFiles() { return *sceneFiles_; }

  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- systems
  void addSystem(std::unique_ptr<WorldSystem> system);
  template <typename T>
  T* system() const {
    // Looked up often (every physics step by game code): remembered per type after the first.
    auto it = systemCache_.find(typeid(T));
    if (it != systemCache_.end()) return static_cast<T*>(it->second);
    T* found = nullptr;
    for (auto& s : systems_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    systemCache_[typeid(T)] = found;
    return found;
  }
  // Every system of type T (or implementing interface T), in system order.
  template <typename T>
  std::vector<T*> systemsOf() const {
    std::vector<T*> out;
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) out.push_back(t);
    return out;
  }

  // --- delayed calls and routines (used by Component)
  void invoke(Component& c, const std::string& op, float seconds);
  void cancelInvoke(Component& c, const std::string* op);
  bool isInvoking(const Component& c, const std::string& op) const;
  size_t pendingInvokeCount() const { return invokes_.size(); }
  void startRoutine(Component& c, Routine routine);
  void stopRoutines(const Component& c);
  void stopRoutinesOf(const GameObject& obj);

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneLoader;

  struct DelayedCall {
    Ref<Component> target;
    std::string op;
    double due;
    std::uint64_t seq;
  };
  struct RunningRoutine {
    Ref<Component> owner;
    Routine::Handle handle;
    double due = 0;
    long long resumeFrame = 0;
    std::uint64_t seq = 0;
    bool running = false;  // inside resume(): its frame must not be destroyed now
    bool stopped = false;
  };

  void adopt(std::vector<std::unique_ptr<GameObject>> objects);
  void registerComponent(Component& c);
  void unregisterComponent(Component& c);
  void queueStart(Component& c);
  void runPendingStarts();
  template <typename Fn>
  void forEachLive(Fn fn);
  void runStepHook(StepHook hook);
  // The component's lifecycle flags changed: its entries follow.
  void refreshHookEntries(Component& c);
  void physicsStep();
  void runDelayedCalls();
  void runRoutines();
  void resumeRoutine(RunningRoutine& r);
  void stopRoutine(RunningRoutine& r);
  void scheduleRoutineWait(RunningRoutine& r);
  void endOfFrame();
  void flushDestroys();
  void destroyNow(GameObject& obj);
  void collectSubtree(GameObject& obj, std::vector<GameObject*>& out);
  void applySceneLoad(SceneLoadOp& op);
  bool loadSceneFile(const std::string& name, int index, LoadMode mode);
  GameObject* instantiateFile(const std::string& file, const std::string& label,
                              const std::optional<Vec3>& pos, const std::optional<Quat>& rot,
                              GameObject* parent);
  void compact();

  WorldOptions options_;
  std::shared_ptr<SceneFileCache> sceneFiles_;
  ScreenInfo screen_;
  Time time_;
  Random random_;
  BuildList buildList_;
  LayerNames layerNames_;
  double physicsDebt_ = 0;  // scaled seconds owed to the physics step
  int activeScene_ = -1;
  std::string lastLoadError_;
  bool quitRequested_ = false;
  bool focusPaused_ = false;
  int clockHolds_ = 0;
  bool inFrame_ = false;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null where removed
  // Per step hook, the components whose type overrides it, in the same order; most override
  // none, and an empty call per component per step added up.
  std::array<StepHookList, kStepHookCount> hookLists_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::vector<std::shared_ptr<SceneLoadOp>> pendingLoads_;
  std::vector<DelayedCall> invokes_;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  std::uint64_t nextSeq_ = 1;
  size_t removedSlots_ = 0;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  mutable std::unordered_map<std::type_index, void*> systemCache_;
};

}  // namespace eng
