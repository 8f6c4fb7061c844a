/*
 * Gathers device, injected and replayed events at the start of a frame and applies them in order
 * to one set of key, pointer and axis state, which the queries read. onFrameStart clears the
 * per-frame edges, polls SDL (which calls back into dispatchRaw and takeDeviceEvent), chooses the
 * event source, applies and notes each event, then advances the axes. onPhysicsStep later stamps
 * pending key edges with the step number, which lets getKeyDown and getKeyUp answer differently
 * inside a step. Recording, history and replay each keep their own start frame, so their frame
 * numbers are relative.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/AxisState.h"
#include "engine/input/InputReplay.h"
#include "engine/input/SdlInputSource.h"

namespace eng {

WS_REGISTER_SYSTEM(InputSystem, 10)

std::unique_ptr<WorldSystem> InputSystem::create(World& world, const WorldOptions&) {
  return std::make_unique<InputSystem>(world);
}

InputSystem::InputSystem(World& world)
    : world_(world),
      horizontal_(std::make_unique<AxisState>(kAxisSensitivity, kAxisGravity, kPadDeadZone)),
      vertical_(std::make_unique<AxisState>(kAxisSensitivity, kAxisGravity, kPadDeadZone)),
      sdl_(std::make_unique<SdlInputSource>(*this)) {}

// Defined here because the header only forward-declares the types its unique_ptrs own, and
// deleting them needs the full types.
InputSystem::~InputSystem() = default;

// ---------------------------------------------------------------- frame

void InputSystem::onFrameStart(World& world) {
  beginFrame();
  device_.clear();
  // poll() fills device_ through takeDeviceEvent, so device_ has to be emptied before it. After
  // onShutdown sdl_ is null and no device is read.
  if (sdl_) sdl_->poll();
  std::vector<InputEvent> events;
  if (replay_) {
    if ((!queued_.empty() || !device_.empty()) && !replayDropLogged_) {
      Log::info("input: replaying a recording; live input is ignored");
      replayDropLogged_ = true;
    }
    // Recorded frames are relative: a replay started at world frame 100 delivers its frame 5
    // events at frame 105.
    events = replay_->take(world.time().frameCount - replayStartFrame_);
    // Closing the window still ends the run.
    for (auto& e : device_)
      if (e.kind == InputKind::Quit) events.push_back(e);
    // Tested after take(), so the last events are already in `events` and are still applied this
    // frame.
    if (replay_->finished()) {
      Log::info("input: replay finished; live input resumes");
      replay_.reset();
    }
  } else {
    events = std::move(queued_);
    // Injected events go first, so when both sources set the same state in one frame the device
    // has the last word.
    events.insert(events.end(), device_.begin(), device_.end());
  }
  // This also discards what was injected during a replay, so it does not burst out when live input
  // resumes.
  queued_.clear();
  device_.clear();
  for (const InputEvent& e : events) {
    apply(world, e);
    note(e);
  }
  if (record_) record_->flush();
  // Runs after the events, so a key pressed this frame already counts towards its axis.
  updateAxes(world.time().unscaledDeltaTime);
}

void InputSystem::beginFrame() {
  pointerEvents_.clear();
  backTaken_ = false;
  // Only the frame edges are cleared. The pending step edges must survive, since a frame may pass
  // without a physics step.
  for (KeyState& k : keys_) k.downFrame = k.upFrame = false;
}

// The press is handed to the step that runs now (components' hooks have run; trigger calls
// later in this step still see it) and to no later one.
void InputSystem::onPhysicsStep(World& world, float) {
  const long long step = world.time().physicsStepCount;
  for (KeyState& k : keys_) {
    if (k.downPending) {
      // If step 42 is the first to run after a press, downStep becomes 42, and step 43 no longer
      // matches it.
      k.downStep = step;
      k.downPending = false;
    }
    if (k.upPending) {
      k.upStep = step;
      k.upPending = false;
    }
  }
}

void InputSystem::onShutdown(World&) {
  stopRecording();
  sdl_.reset();  // closes the game pads while SDL still runs
}

void InputSystem::apply(World& world, const InputEvent& e) {
  switch (e.kind) {
    case InputKind::Pointer: applyPointer(e.pointer); break;
    case InputKind::Key: applyKey(e.key, e.down); break;
    case InputKind::AxisRaw:
      if (e.axis == "Horizontal") horizontal_->setInjected(e.value);
      if (e.axis == "Vertical") vertical_->setInjected(e.value);
      break;
    case InputKind::PadAxis:
      if (e.axis == "Horizontal") horizontal_->setPad(e.value);
      if (e.axis == "Vertical") vertical_->setPad(e.value);
      break;
    case InputKind::Focus: world.setFocusPaused(e.down); break;
    case InputKind::Quit: world.requestQuit(); break;
  }
}

void InputSystem::applyKey(Key k, bool down) {
  KeyState& s = key(k);
  if (down == s.held) return;  // a second "down" without an "up" changes nothing
  s.held = down;
  // Edges are set, not toggled: a press and release within one frame leave both edges on, so a
  // quick tap is seen although held is false again.
  if (down) s.downFrame = s.downPending = true;
  else s.upFrame = s.upPending = true;
}

void InputSystem::applyPointer(const PointerEvent& e) {
  pointerEvents_.push_back(e);
  if (e.pointerId == -1) mousePosition_ = e.position;
  // Down and Move both store the position, so a pointer stays in the map until its Up.
  if (e.phase == PointerPhase::Up) heldPointers_.erase(e.pointerId);
  else heldPointers_[e.pointerId] = e.position;
}

void InputSystem::updateAxes(float dt) {
  // One pressed key out of a direction's three is enough, and releasing one while another is held
  // keeps the direction on.
  auto held = [this](std::initializer_list<Key> ks) {
    return std::any_of(ks.begin(), ks.end(), [this](Key k) { return getKey(k); });
  };
  horizontal_->update(held({Key::Right, Key::D, Key::PadDpadRight}),
                      held({Key::Left, Key::A, Key::PadDpadLeft}), dt);
  vertical_->update(held({Key::Up, Key::W, Key::PadDpadUp}),
                    held({Key::Down, Key::S, Key::PadDpadDown}), dt);
}

// ---------------------------------------------------------------- queries

std::vector<PointerEvent> InputSystem::heldPointers() const {
  std::vector<PointerEvent> out;
  for (auto& [id, pos] : heldPointers_) out.push_back({PointerPhase::Move, id, pos});
  return out;
}

bool InputSystem::getKey(Key k) const { return key(k).held; }

bool InputSystem::keyDownThisFrame(Key k) const { return key(k).downFrame; }

bool InputSystem::keyDownSinceStep(Key k) const {
  const KeyState& s = key(k);
  const Time& t = world_.time();
  // The pending flag covers callers that run before onPhysicsStep in the same step, the stamp
  // those that run after it. Without the inPhysicsStep test an old stamp could still match between
  // steps.
  return s.downPending || (t.inPhysicsStep && s.downStep == t.physicsStepCount);
}

bool InputSystem::getKeyDown(Key k) const {
  return world_.time().inPhysicsStep ? keyDownSinceStep(k) : keyDownThisFrame(k);
}

bool InputSystem::takeBackPress() {
  // backTaken_ lasts until the next beginFrame, so asking again in the same frame gives false.
  if (backTaken_ || !backPressed()) return false;
  backTaken_ = true;
  return true;
}

void InputSystem::holdPageKeys(const void* holder, bool held) {
  // The address serves only as a set key and is not dereferenced. Holding twice still needs just
  // one release.
  if (held) keyHolders_.insert(holder);
  else keyHolders_.erase(holder);
}

bool InputSystem::getKeyUp(Key k) const {
  const KeyState& s = key(k);
  const Time& t = world_.time();
  if (!t.inPhysicsStep) return s.upFrame;
  return s.upPending || s.upStep == t.physicsStepCount;
}

float InputSystem::getAxis(const std::string& name) const {
  if (name == "Horizontal") return horizontal_->value();
  if (name == "Vertical") return vertical_->value();
  // operator[] inserts false for a new name, so each unknown axis is reported once, not on every
  // call. The map is mutable because this query is const.
  if (!unknownAxisLogged_[name]) {
    Log::errorf("input: there is no axis '", name, "' (Horizontal and Vertical exist)");
    unknownAxisLogged_[name] = true;
  }
  return 0;
}

float InputSystem::getAxisRaw(const std::string& name) const {
  if (name == "Horizontal") return horizontal_->rawValue();
  if (name == "Vertical") return vertical_->rawValue();
  // An unknown name goes through getAxis for its one-time error and the 0.
  return getAxis(name);
}

bool InputSystem::padConnected() const { return sdl_ && sdl_->padCount() > 0; }

// ---------------------------------------------------------------- injection

void InputSystem::injectPointer(const PointerEvent& e) { queued_.push_back(InputEvent::pointerOf(e)); }
void InputSystem::injectKey(Key k, bool down) { queued_.push_back(InputEvent::keyOf(k, down)); }

void InputSystem::injectAxisRaw(const std::string& axis, float value) {
  queued_.push_back(InputEvent::axisOf(InputKind::AxisRaw, axis, value));
}

void InputSystem::injectPadAxis(const std::string& axis, float value) {
  queued_.push_back(InputEvent::axisOf(InputKind::PadAxis, axis, value));
}

void InputSystem::injectFocus(bool paused) { queued_.push_back(InputEvent::focusOf(paused)); }
void InputSystem::injectQuit() { queued_.push_back(InputEvent::quit()); }

void InputSystem::takeDeviceEvent(const InputEvent& e) { device_.push_back(e); }

// ---------------------------------------------------------------- recording and replay

void InputSystem::note(const InputEvent& e) {
  const long long frame = world_.time().frameCount;
  if (record_) {
    InputEvent r = e;
    // The copy carries the relative frame: with recording begun at world frame 200, an event at
    // 203 is written as 3.
    r.frame = frame - recordStartFrame_;
    *record_ << r.toLine() << '\n';
  }
  if (keepHistory_) {
    history_.push_back(e);
    history_.back().frame = frame - historyStartFrame_;
  }
}

// Either value of `on` discards the history so far and restarts its frame count.
void InputSystem::keepHistory(bool on) {
  keepHistory_ = on;
  history_.clear();
  historyStartFrame_ = world_.time().frameCount;
}

bool InputSystem::startRecording(const std::string& path) {
  auto out = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*out) {
    Log::errorf("input: cannot write the recording '", path, "'");
    return false;
  }
  *out << "# wingsuit input recording: FRAME kind args\n";
  record_ = std::move(out);
  recordStartFrame_ = world_.time().frameCount;
  Log::infof("input: recording to ", path);
  return true;
}

void InputSystem::stopRecording() {
  if (record_) record_->flush();
  record_.reset();
}

bool InputSystem::startReplay(const std::string& path) {
  auto replay = std::make_unique<InputReplay>();
  std::string error;
  // Loaded into a local object first, so a failed load leaves a replay already running untouched.
  if (!replay->load(path, error)) {
    Log::errorf("input: cannot replay: ", error);
    return false;
  }
  Log::infof("input: replaying ", replay->size(), " events from ", path);
  replay_ = std::move(replay);
  replayStartFrame_ = world_.time().frameCount;
  replayDropLogged_ = false;
  return true;
}

bool InputSystem::replaying() const { return replay_ != nullptr; }

// ---------------------------------------------------------------- raw SDL events

int InputSystem::addRawEventListener(RawListener fn) {
  // Ids count up and are not reused, so a stale id cannot remove somebody else's listener.
  rawListeners_[nextListener_] = std::move(fn);
  return nextListener_++;
}

void InputSystem::removeRawEventListener(int id) { rawListeners_.erase(id); }

void InputSystem::dispatchRaw(const SDL_Event& e) {
  auto copy = rawListeners_;  // a listener may remove itself
  for (auto& [id, fn] : copy) fn(e);
}

}  // namespace eng
