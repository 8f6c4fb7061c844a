/*
 * Runs one game world frame by frame and owns its objects, systems, delayed calls and routines.
 * Objects enter through adopt, which lists their components by step hook, and are taken apart by
 * destroyNow. Destroys and scene loads asked for while hooks run are queued and carried out in
 * endOfFrame, when no step pass is under way. Removal leaves empty slots so that indexes hold
 * during a pass, and compact closes them later. Delayed calls and routines take their numbers from
 * one counter and wait in lists that frame checks once per frame.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"

namespace eng {
// Later members read options_ and not the parameter, which has been moved from by then. A cache
// given in the options can be shared between worlds; without one the world makes its own.
World::World(WorldOptions options)
    : options_(std::move(options)),
      sceneFiles_(options_.sceneFiles ? options_.sceneFiles : std::make_shared<SceneFileCache>()),
      random_(options_.seed),
      buildList_(BuildList::load(options_.contentDir)),
      layerNames_(LayerNames::load(options_.contentDir)) {
  if (!options_.createSystems) return;
  // A factory may return null, and then no system is added for that entry.
  for (auto& entry : SystemRegistry::instance().entries())
    if (auto s = entry.create(*this, options_)) systems_.push_back(std::move(s));
}

void World::addSystem(std::unique_ptr<WorldSystem> system) {
  if (!system) return;
  systems_.push_back(std::move(system));
  // system() also remembers a failed lookup as null, so without this a type asked for earlier
  // would stay unfound.
  systemCache_.clear();
}

World::~World() {
  // Systems hear of the shutdown while the objects still stand, and are freed last because
  // component hooks run by destroyNow may still call on them.
  for (auto& s : systems_) s->onShutdown(*this);
  // Destroy every object with its hooks so components can let go of system resources.
  std::vector<GameObject*> rootsNow = roots();
  for (GameObject* r : rootsNow) destroyNow(*r);
  // Clearing the list does not free the coroutine frames, so those still held are destroyed by
  // hand first.
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  objects_.clear();
  systems_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(const std::string& name, GameObject* parent) {
  std::vector<std::unique_ptr<GameObject>> one;
  one.push_back(std::make_unique<GameObject>(*this, name));
  GameObject& obj = *one.back();
  // The parent is set before adopt, so creation hooks already see the object in its place in the
  // hierarchy. With keepWorld false its local values stay at their defaults.
  if (parent) obj.transform().setParent(&parent->transform(), false);
  adopt(std::move(one));
  return obj;
}

// Takes ownership of a built batch in two passes: the first registers the components, the second
// activates. A creation hook can thus find any other object of the batch, whatever their order.
void World::adopt(std::vector<std::unique_ptr<GameObject>> objects) {
  std::vector<GameObject*> added;
  for (auto& o : objects) {
    o->inWorld_ = true;
    for (auto& c : o->components_) registerComponent(*c);
    added.push_back(o.get());
    objects_.push_back(std::move(o));
  }
  // Creation and enable run once every new object is in place, parents before children.
  for (GameObject* o : added) {
    Transform* p = o->transform().parent();
    // For a batch of A and its child B placed under an existing P, A is a top because P is not in
    // the batch, while B is left to A's refresh.
    bool topOfBatch = !p || std::find(added.begin(), added.end(), &p->gameObject()) == added.end();
    if (topOfBatch) o->refreshActive();
  }
}

namespace {
// A subclass that does not register itself may override its base's hooks: the vtable decides.
template <int Hook>
void callThroughVtable(Component& c) {
  if constexpr (Hook == kPhysicsStepHook)
    c.onPhysicsStep();
  else if constexpr (Hook == kFrameHook)
    c.onFrame();
  else
    c.onLateFrame();
}

// The order has to match the hook numbers, because registerComponent picks an entry by index.
constexpr StepHookRun kVtableRuns[kStepHookCount] = {
    &detail::runStepHooks<&callThroughVtable<kPhysicsStepHook>>,
    &detail::runStepHooks<&callThroughVtable<kFrameHook>>,
    &detail::runStepHooks<&callThroughVtable<kLateFrameHook>>};
}  // namespace

void World::registerComponent(Component& c) {
  // The stored slot lets unregisterComponent reach the entry without a search; compact renumbers
  // it when entries move.
  c.slot_ = static_cast<int>(components_.size());
  components_.push_back(&c);
  const TypeInfo& type = c.type();
  const bool overrides[kStepHookCount] = {type.hooks.physicsStep, type.hooks.frame, type.hooks.lateFrame};
  // The type's own run functions fit objects of exactly that class. For a subclass that did not
  // register itself, type() describes the base, so the typeid differs and the vtable version is
  // taken.
  const bool exactType = std::type_index(typeid(c)) == type.type;
  for (int h = 0; h < kStepHookCount; ++h) {
    if (!overrides[h]) continue;
    auto& list = hookLists_[static_cast<size_t>(h)];
    c.hookSlots_[h] = static_cast<int>(list.size());
    const StepHookRun run = exactType && type.stepRuns[h] ? type.stepRuns[h] : kVtableRuns[h];
    list.push_back({&c, run, c.hookLive()});
  }
}

void World::refreshHookEntries(Component& c) {
  const bool live = c.hookLive();
  for (int h = 0; h < kStepHookCount; ++h) {
    const int slot = c.hookSlots_[h];
    auto& list = hookLists_[static_cast<size_t>(h)];
    // The entry must still name this component. After unregisterComponent the slot is -1, so a
    // late call changes nothing.
    if (slot >= 0 && static_cast<size_t>(slot) < list.size() && list[static_cast<size_t>(slot)].component == &c)
      list[static_cast<size_t>(slot)].live = live;
  }
}

// Blanks the entries instead of erasing them, so a pass in progress keeps its indexes. A second
// call does nothing, since the slots are -1 after the first.
void World::unregisterComponent(Component& c) {
  if (c.slot_ >= 0 && static_cast<size_t>(c.slot_) < components_.size() &&
      components_[static_cast<size_t>(c.slot_)] == &c) {
    components_[static_cast<size_t>(c.slot_)] = nullptr;
    ++removedSlots_;
  }
  c.slot_ = -1;
  for (int h = 0; h < kStepHookCount; ++h) {
    auto& list = hookLists_[static_cast<size_t>(h)];
    int slot = c.hookSlots_[h];
    if (slot >= 0 && static_cast<size_t>(slot) < list.size() && list[static_cast<size_t>(slot)].component == &c)
      list[static_cast<size_t>(slot)] = StepHookEntry{};
    c.hookSlots_[h] = -1;
  }
}

void World::destroy(GameObject& obj) {
  if (obj.destroyPending_) return;
  // The flag stops a second queueing and hides the object from find and the tag lookups at once,
  // though it lives on until flushDestroys.
  obj.destroyPending_ = true;
  pendingDestroy_.emplace_back(&obj);
}

void World::destroy(Component& c) {
  if (c.destroyPending_) return;
  c.markDestroyPending();
  pendingComponentDestroy_.emplace_back(&c);
}

// Returns the first match in the order objects were adopted. Objects still being built fail the
// inWorld_ test, and slots emptied by destroyNow fail the null test.
GameObject* World::find(const std::string& name, bool includeInactive) const {
  for (auto& o : objects_)
    if (o && o->inWorld_ && !o->destroyPending_ && o->name() == name &&
        (includeInactive || o->activeInHierarchy()))
      return o.get();
  return nullptr;
}

GameObject* World::findByPath(const std::string& path, bool includeInactive) const {
  // For "A/B/C" slash is 1, first is "A" and "B/C" is looked up below that root. Without a slash,
  // substr takes the whole text as the root's name.
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto& o : objects_) {
    if (!o || !o->inWorld_ || o->destroyPending_ || o->transform().parent() || o->name() != first)
      continue;
    GameObject* g = o.get();
    if (slash != std::string::npos) {
      Transform* t = o->transform().find(path.substr(slash + 1));
      g = t ? &t->gameObject() : nullptr;
    }
    // If this root lacks the rest of the path, the loop goes on, since another root may have the
    // same name.
    if (g && (includeInactive || g->activeInHierarchy())) return g;
  }
  return nullptr;
}

GameObject* World::findWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (o && o->inWorld_ && !o->destroyPending_ && o->activeInHierarchy() && o->tag() == tag)
      return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && o->inWorld_ && !o->destroyPending_ && o->activeInHierarchy() && o->tag() == tag)
      out.push_back(o.get());
  return out;
}

// Objects waiting to be destroyed are still listed, unlike in find.
std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && o->inWorld_ && !o->transform().parent()) out.push_back(o.get());
  return out;
}

size_t World::objectCount() const {
  size_t n = 0;
  for (auto& o : objects_)
    if (o && o->inWorld_) ++n;
  return n;
}

// ---------------------------------------------------------------- templates

GameObject* World::instantiateFile(const std::string& file, const std::string& label,
                                   const std::optional<Vec3>& pos, const std::optional<Quat>& rot,
                                   GameObject* parent) {
  try {
    SceneLoader loader(*this);
    auto roots = loader.buildFile(*loader.readFile(file), label, parent);
    // An empty file becomes a LoadError, so it ends in the log with a null result, and roots[0]
    // below is valid.
    if (roots.empty()) throw LoadError(label + ": holds no object");
    // The pose is set before adopt so that creation hooks see the final place. Both values are in
    // world space, whatever the parent is, and with several roots just the first is moved.
    if (pos) roots[0]->transform().setPosition(*pos);
    if (rot) roots[0]->transform().setRotation(*rot);
    loader.resolve();
    adopt(loader.take());
    return roots[0];
  } catch (const LoadError& e) {
    Log::errorf("cannot instantiate ", label, ": ", e.what());
    return nullptr;
  }
}

GameObject* World::instantiate(const std::string& templateName, const Vec3& position,
                               const Quat& rotation, GameObject* parent) {
  // The test is on the text alone, so "a..b" is refused as well as "../a".
  if (templateName.find("..") != std::string::npos) {
    Log::errorf("template name '", templateName, "' leaves the templates folder");
    return nullptr;
  }
  std::string file = "templates/" + templateName + ".json";
  return instantiateFile(file, file, position, rotation, parent);
}

GameObject* World::instantiateResource(const std::string& name, GameObject* parent) {
  if (name.find("..") != std::string::npos) {
    Log::errorf("resource name '", name, "' leaves the resources folder");
    return nullptr;
  }
  std::string file = "resources/" + name + ".json";
  return instantiateFile(file, file, std::nullopt, std::nullopt, parent);
}

GameObject* World::instantiateJson(const nlohmann::json& objectsFile, const std::string& label,
                                   GameObject* parent) {
  try {
    SceneLoader loader(*this);
    auto roots = loader.buildFile(objectsFile, label, parent);
    loader.resolve();
    adopt(loader.take());
    // A file without objects is no error here, unlike in instantiateFile: null comes back and
    // nothing is logged.
    return roots.empty() ? nullptr : roots[0];
  } catch (const LoadError& e) {
    Log::errorf("cannot load ", label, ": ", e.what());
    lastLoadError_ = e.what();
    return nullptr;
  }
}

// ---------------------------------------------------------------- scenes

std::shared_ptr<SceneLoadOp> World::loadScene(const std::string& name, LoadMode mode, bool async) {
  auto index = buildList_.indexOf(name);
  if (!index) {
    Log::errorf("scene '", name, "' is not in the build list; staying in the current scene");
    return nullptr;
  }
  return loadScene(*index, mode, async);
}

std::shared_ptr<SceneLoadOp> World::loadScene(int index, LoadMode mode, bool async) {
  auto name = buildList_.nameAt(index);
  if (!name) {
    Log::errorf("scene index ", index, " is not in the build list; staying in the current scene");
    return nullptr;
  }
  // Nothing is loaded yet. The request waits for endOfFrame, and the caller can watch done and
  // failed on the shared op.
  auto op = std::make_shared<SceneLoadOp>();
  op->index = index;
  op->name = *name;
  op->mode = mode;
  op->async = async;
  op->requestedFrame = time_.frameCount;
  pendingLoads_.push_back(op);
  return op;
}

bool World::loadSceneNow(const std::string& name) {
  auto index = buildList_.indexOf(name);
  if (!index) {
    lastLoadError_ = "no scene of that name in the build list (build.json in " + contentDir() + ")";
    Log::errorf("scene '", name, "' is not in the build list; staying in the current scene");
    return false;
  }
  bool ok = loadSceneFile(name, *index, LoadMode::Single);
  // Hooks of the new scene may have asked for destroys, and there is no end of frame here to carry
  // them out.
  flushDestroys();
  return ok;
}

std::string World::activeSceneName() const { return buildList_.nameAt(activeScene_).value_or(""); }

bool World::loadSceneFile(const std::string& name, int index, LoadMode mode) {
  std::string file = "scenes/" + name + ".json";
  std::vector<std::unique_ptr<GameObject>> built;
  // The new scene is built in full before the old one is touched, so a LoadError leaves the
  // current scene running.
  try {
    SceneLoader loader(*this);
    loader.buildFile(*loader.readFile(file), file);
    loader.resolve();
    built = loader.take();
  } catch (const LoadError& e) {
    lastLoadError_ = e.what();
    Log::errorf("scene '", name, "' failed to load: ", e.what());
    return false;
  }
  if (mode == LoadMode::Single) {
    // Persistent roots survive a Single load with their whole subtree. Additive skips this block,
    // so activeScene_ keeps naming the earlier scene.
    for (GameObject* r : roots())
      if (!r->persistent()) destroyNow(*r);
    // Slots move here, which is one reason loads must run outside step passes.
    compact();
    activeScene_ = index;
  }
  adopt(std::move(built));
  // By now the creation hooks of the new objects have run; systems are told before the subscribers
  // of sceneLoaded.
  for (auto& s : systems_) s->onSceneLoaded(*this, index);
  sceneLoaded(index, mode);
  return true;
}

void World::applySceneLoad(SceneLoadOp& op) {
  op.failed = !loadSceneFile(op.name, op.index, op.mode);
  op.done = true;
  std::erase_if(pendingLoads_, [&op](const auto& p) { return p.get() == &op; });
}

// ---------------------------------------------------------------- time and frame

void World::setTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

void World::setFocusPaused(bool paused) {
  // A repeated report of the same state is ignored, so components get onFocusPause once per
  // change.
  if (focusPaused_ == paused) return;
  focusPaused_ = paused;
  forEachLive([paused](Component& c) { c.onFocusPause(paused); });
}

template <typename Fn>
void World::forEachLive(Fn fn) {
  size_t n = components_.size();  // added during the pass: from the next pass on
  // Walks by index because a hook may add components and make the vector reallocate, which would
  // break iterators.
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->hookLive()) fn(*c);
  }
}

void World::runStepHook(StepHook hook) {
  const StepHookList& list = hookLists_[static_cast<size_t>(hook)];
  const size_t end = list.size();  // added during the pass: from the next pass on
  size_t i = 0;
  while (i < end && i < list.size()) {
    // A run function starts at index i and returns the index to go on from, so it may cover
    // several neighbours. A blanked entry without one is stepped over singly.
    const StepHookRun run = list[i].run;
    i = run ? run(list, i, end) : i + 1;
  }
}

void World::queueStart(Component& c) {
  if (!c.started_) pendingStarts_.emplace_back(&c);
}

void World::runPendingStarts() {
  // The batch is moved out first, because onStart may queue further components; the loop goes on
  // until none are left.
  while (!pendingStarts_.empty()) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& r : batch) {
      Component* c = r.get();
      // A component may have been disabled, destroyed or started since it was queued. One queued
      // twice starts once, as started_ is set before onStart runs.
      if (!c || c->started_ || !c->enabledCalled_ || c->destroyPending_) continue;
      c->markStarted();
      c->onStart();
    }
  }
}

void World::physicsStep() {
  time_.inPhysicsStep = true;
  // Hooks that read deltaTime get the fixed step during a physics step, and the frame's own value
  // is put back afterwards. fixedTime moves on last, so hooks see the time at which the step
  // begins.
  float savedDelta = time_.deltaTime;
  time_.deltaTime = time_.fixedDeltaTime;
  runStepHook(kPhysicsStepHook);
  for (auto& s : systems_) s->onPhysicsStep(*this, time_.fixedDeltaTime);
  time_.fixedTime += Time::kPhysicsStep;
  ++time_.physicsStepCount;
  time_.deltaTime = savedDelta;
  time_.inPhysicsStep = false;
}

void World::frame(double realSeconds) {
  inFrame_ = true;
  // A negative time counts as zero, and a long stall is cut to kMaxFrame, which also limits how
  // many physics steps can pile up.
  double real = std::clamp(realSeconds, 0.0, Time::kMaxFrame);
  time_.unscaledDeltaTime = static_cast<float>(real);
  time_.realTime += real;
  // While the window has lost focus, or the clock is held, the game clock stands still; the
  // time scale is untouched.
  double scaled = focusPaused_ || clockHolds_ > 0 ? 0.0 : real * time_.timeScale;
  time_.deltaTime = static_cast<float>(scaled);
  time_.time += scaled;

  for (auto& s : systems_) s->onFrameStart(*this);
  // Pending starts are run here, after each physics step and after the routines, so what one stage
  // queues is started before the next stage.
  runPendingStarts();
  // Time left over is carried to the next frame. With a step of 0.02 s and no debt, a frame of
  // 0.05 s runs two steps and leaves 0.01 s.
  physicsDebt_ += scaled;
  // The epsilon keeps 50 frames of 0.02 s from losing a step to rounding.
  while (physicsDebt_ >= Time::kPhysicsStep - 1e-9) {
    physicsDebt_ -= Time::kPhysicsStep;
    physicsStep();
    runPendingStarts();
  }
  runStepHook(kFrameHook);
  runDelayedCalls();
  runRoutines();
  runPendingStarts();
  for (auto& s : systems_) s->onAfterRoutines(*this);
  runStepHook(kLateFrameHook);
  for (auto& s : systems_) s->onDraw(*this);
  // This must come before frameCount goes up, because endOfFrame compares the count with each
  // load's requestedFrame.
  endOfFrame();
  ++time_.frameCount;
  inFrame_ = false;
}

void World::runFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) frame(dt);
}

void World::runFor(double seconds, double dt) {
  // Rounds to the nearest whole frame: 1 s at 0.3 s gives 3.33 + 0.5, cut to 3 frames. dt must be
  // above zero.
  int frames = static_cast<int>(seconds / dt + 0.5);
  runFrames(frames, dt);
}

void World::endOfFrame() {
  flushDestroys();
  // Async loads take effect at the end of the frame after the one that asked.
  auto loads = pendingLoads_;
  // Loops over a copy, because applySceneLoad erases from pendingLoads_ and hooks may add to it;
  // the copy also keeps each op alive. An async load asked for in frame 10 fails 10 < 10 and is
  // applied at the end of frame 11.
  for (auto& op : loads)
    if (!op->async || op->requestedFrame < time_.frameCount) applySceneLoad(*op);
  flushDestroys();
  // With 300 holes among 1000 slots, 1200 > 1000 and the lists are compacted; among 2000 slots
  // they are left. The first test spares small worlds frequent renumbering.
  if (removedSlots_ > 256 && removedSlots_ * 4 > components_.size()) compact();
}

void World::flushDestroys() {
  // Disable and destroy hooks may queue more destroys, so both queues are drained until neither
  // has anything left.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c) continue;
      GameObject& o = c->gameObject();
      // onDisable is paired with an earlier enable, and onDestroy with an earlier creation; a
      // component that had neither gets neither.
      if (c->enabledCalled_) {
        c->markEnabled(false);
        c->onDisable();
      }
      if (c->created_) c->onDestroy();
      // The world's raw pointers and the routines must be dropped before the erase below frees the
      // component.
      unregisterComponent(*c);
      stopRoutines(*c);
      auto it = std::find_if(o.components_.begin(), o.components_.end(),
                             [c](auto& p) { return p.get() == c; });
      if (it != o.components_.end()) o.components_.erase(it);
    }
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& r : objs)
      if (GameObject* o = r.get()) destroyNow(*o);
  }
}

// Lists a parent before its children, an order destroyNow relies on when it frees in reverse.
void World::collectSubtree(GameObject& obj, std::vector<GameObject*>& out) {
  out.push_back(&obj);
  for (Transform* c : obj.transform().children()) collectSubtree(c->gameObject(), out);
}

void World::destroyNow(GameObject& obj) {
  std::vector<GameObject*> subtree;
  collectSubtree(obj, subtree);
  obj.destroyPending_ = true;
  // The whole subtree is flagged before any hook runs, so a hook that calls destroy on one of
  // these objects queues nothing.
  for (GameObject* o : subtree) o->destroyPending_ = true;
  obj.refreshActive();  // runs disable hooks and stops routines
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (c->created_ && !c->destroyPending_) {
        // Marked before the hook, so destroy(c) called from within onDestroy has no effect.
        c->markDestroyPending();
        c->onDestroy();
      }
  // Takes the top out of a surviving parent's child list, which would otherwise point at a freed
  // transform.
  obj.transform().setParent(nullptr, true);
  // Children first, so no transform points at a freed parent.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_) unregisterComponent(*c);
    auto pos = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
    // Frees the object but keeps its empty slot, which compact removes later.
    if (pos != objects_.end()) pos->reset();
  }
}

// Closes the holes, keeps the order and renumbers the stored slots. It must not run during a pass,
// as indexes and entries shift.
void World::compact() {
  std::erase_if(objects_, [](auto& p) { return p == nullptr; });
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = static_cast<int>(i);
  for (int h = 0; h < kStepHookCount; ++h) {
    auto& list = hookLists_[static_cast<size_t>(h)];
    std::erase_if(list, [](const StepHookEntry& e) { return e.component == nullptr; });
    for (size_t i = 0; i < list.size(); ++i) list[i].component->hookSlots_[h] = static_cast<int>(i);
  }
  removedSlots_ = 0;
}

// ---------------------------------------------------------------- delayed calls

void World::invoke(Component& c, const std::string& op, float seconds) {
  // An unknown name is reported now, while the mistake is fresh, and not when the call falls due.
  if (!c.type().findOp(op)) {
    Log::errorf("'", c.gameObject().path(), "': ", c.type().name, " has no operation '", op,
                "' to call later");
    return;
  }
  // Due times are on the scaled clock, so a paused game delays the call. A negative delay counts
  // as zero.
  invokes_.push_back({Ref<Component>(&c), op, time_.time + std::max(0.0f, seconds), nextSeq_++});
}

void World::cancelInvoke(Component& c, const std::string* op) {
  // A null op drops every waiting call of the component.
  std::erase_if(invokes_, [&](const DelayedCall& d) {
    return d.target.get() == &c && (!op || d.op == *op);
  });
}

bool World::isInvoking(const Component& c, const std::string& op) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const DelayedCall& d) {
    return d.target.get() == &c && d.op == op;
  });
}

void World::runDelayedCalls() {
  const std::uint64_t passStart = nextSeq_;
  const double now = time_.time;
  std::vector<DelayedCall> due;
  // Due calls leave the list before any of them runs, so an operation may call invoke or
  // cancelInvoke without disturbing this walk.
  std::erase_if(invokes_, [&](const DelayedCall& d) {
    if (!d.target) return true;  // its object is gone
    if (d.seq < passStart && d.due <= now + 1e-9) {
      due.push_back(d);
      return true;
    }
    return false;
  });
  // A long frame can make several calls due. One due at 1.5 runs before one due at 2.0 even if
  // asked for later; equal times go by seq.
  std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& d : due) {
    Component* c = d.target.get();
    // An earlier call in this pass may have destroyed the target.
    if (!c || c->destroyPending_) continue;
    if (const OpInfo* info = c->type().findOp(d.op)) info->call(*c, {});
  }
}

// ---------------------------------------------------------------- routines

void World::startRoutine(Component& c, Routine routine) {
  if (routine.done()) return;  // finished without waiting
  auto r = std::make_unique<RunningRoutine>();
  r->owner = Ref<Component>(&c);
  // From here the world owns the coroutine frame and has to destroy it.
  r->handle = routine.release();
  r->seq = nextSeq_++;
  scheduleRoutineWait(*r);
  routines_.push_back(std::move(r));
}

void World::scheduleRoutineWait(RunningRoutine& r) {
  const RoutineWait& w = r.handle.promise().wait;
  // Until, Frame and None waits get a due time too, but runRoutines does not read it. A Frame wait
  // begun in frame 7 gets resumeFrame 8.
  r.due = w.kind == WaitKind::Real ? time_.realTime + w.seconds : time_.time + w.seconds;
  r.resumeFrame = time_.frameCount + 1;
}

void World::resumeRoutine(RunningRoutine& r) {
  // While this is set, stopRoutine just marks the routine, since a coroutine frame must not be
  // destroyed while it is executing.
  r.running = true;
  r.handle.resume();
  r.running = false;
  // The stored exception is rethrown here to get its message; the routine is then stopped and the
  // others go on.
  if (r.handle.promise().error) {
    try {
      std::rethrow_exception(r.handle.promise().error);
    } catch (const std::exception& e) {
      Log::errorf("routine on '", r.owner ? r.owner->gameObject().path() : "?", "' failed: ", e.what());
    }
    r.handle.promise().error = nullptr;
    r.stopped = true;
  }
  // The coroutine has reached a new wait, whose due time is counted from now.
  if (!r.stopped && !r.handle.done()) scheduleRoutineWait(r);
}

void World::stopRoutine(RunningRoutine& r) {
  r.stopped = true;
  if (!r.running && r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
}

void World::runRoutines() {
  const std::uint64_t passStart = nextSeq_;
  const size_t n = routines_.size();  // started during the pass: from the next one on
  for (size_t i = 0; i < n; ++i) {
    // The reference stays good if the routine starts others, because the vector holds pointers and
    // growth does not move the RunningRoutine itself.
    RunningRoutine& r = *routines_[i];
    if (!r.handle || r.stopped || r.handle.done() || r.seq >= passStart || !r.owner) continue;
    const RoutineWait& w = r.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      // The small margin lets a sum of frame times that lands just short of the due time still
      // count.
      case WaitKind::Scaled: ready = time_.time + 1e-9 >= r.due; break;
      case WaitKind::Real: ready = time_.realTime + 1e-9 >= r.due; break;
      case WaitKind::Frame: ready = time_.frameCount >= r.resumeFrame; break;
      case WaitKind::Until: ready = !w.until || w.until(); break;
      case WaitKind::None: ready = true; break;
    }
    if (ready) resumeRoutine(r);
  }
  // Erasing waits until the loop is over so its indexes hold. Routines whose owner is gone are
  // freed here as well.
  std::erase_if(routines_, [](std::unique_ptr<RunningRoutine>& r) {
    bool finished = !r->handle || r->stopped || r->handle.done() || !r->owner;
    if (finished && r->handle) r->handle.destroy();
    return finished;
  });
}

void World::stopRoutines(const Component& c) {
  // Entries are stopped but not erased, so this may be called from a routine while runRoutines is
  // walking the list.
  for (auto& r : routines_)
    if (r->owner.get() == &c) stopRoutine(*r);
}

void World::stopRoutinesOf(const GameObject& obj) {
  for (auto& r : routines_) {
    Component* c = r->owner.get();
    if (c && &c->gameObject() == &obj) stopRoutine(*r);
  }
}

}  // namespace eng
