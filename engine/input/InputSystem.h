#pragma once
// Every input of a frame: pointer events (mouse and fingers), keys, named axes and the game
// pad. It owns the SDL event queue for the whole engine (others listen through
// addRawEventListener) and can record its events to a file or replay them from one.
//
// Timing: devices, injected events and replayed events are all taken in at the start of a
// frame (onFrameStart), so an event injected between two frames is seen by the next one.
//
// Keys read in a physics-step hook see a press that happened since the previous physics step,
// so a press is never lost at high frame rates nor seen twice at low ones; getKeyDown chooses
// that reading by itself when called inside a physics step.
#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"

union SDL_Event;

namespace eng {

class World;
class AxisState;
class InputReplay;
class SdlInputSource;

class InputSystem : public WorldSystem {
 public:
  static constexpr float kPadDeadZone = 0.19f;
  static constexpr float kAxisSensitivity = 3;  // units per second towards the pressed direction
  static constexpr float kAxisGravity = 3;      // units per second back to 0

  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);
  explicit InputSystem(World& world);
  ~InputSystem() override;

  // --- pointers (drawable pixels, origin lower-left, y up; mouse is id -1, fingers from 0)
  // This frame's pointer events, in the order they happened.
  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
  // Pointers held down now, with their latest position (phase Move).
  std::vector<PointerEvent> heldPointers() const;
  Vec2 mousePosition() const { return mousePosition_; }

  // --- keys
  bool getKey(Key k) const;       // held
  // Went down: this frame, or, inside a physics step, since the previous physics step.
  bool getKeyDown(Key k) const;
  bool getKeyUp(Key k) const;
  bool keyDownThisFrame(Key k) const;
  bool keyDownSinceStep(Key k) const;
  bool backPressed() const { return getKeyDown(Key::Escape); }
  // The back key acts once per press: the first taker in the frame gets true, later ones
  // false. Pages take it in their update; the exit confirmation takes what is left late.
  bool takeBackPress();
  bool backPressTaken() const { return backTaken_; }
  // Screens that own the keys while they show (pop-ups, the share panel, sign-in) hold them;
  // pages ignore their keys while any holder remains. Each holder releases its own hold.
  void holdPageKeys(const void* holder, bool held);
  bool pageKeysHeld() const { return !keyHolders_.empty(); }

  // --- named axes "Horizontal" and "Vertical", -1..1
  float getAxis(const std::string& name) const;     // smoothed keys / raw pad, larger wins
  float getAxisRaw(const std::string& name) const;  // -1, 0 or 1 from keys / pad, larger wins
  bool padConnected() const;

  // --- injection (tests, on-screen controls, tools); taken in at the next frame start
  void injectPointer(const PointerEvent& e);
  void injectKey(Key k, bool down);
  // A stick-like source with no dead zone; it holds its value until set again.
  void injectAxisRaw(const std::string& axis, float value);
  // The game pad's left stick ("Horizontal" right positive, "Vertical" up positive), before
  // the dead zone.
  void injectPadAxis(const std::string& axis, float value);
  void injectFocus(bool paused);
  void injectQuit();

  // --- recording and replay (text lines "FRAME kind args", frames counted from the start)
  bool startRecording(const std::string& path);
  void stopRecording();
  bool recording() const { return record_ != nullptr; }
  // While a replay runs, devices and injected events are ignored.
  bool startReplay(const std::string& path);
  bool replaying() const;
  // Every event taken in while keepHistory is on (frames relative to its start), for tests.
  const std::vector<InputEvent>& history() const { return history_; }
  void keepHistory(bool on);

  // Every SDL event polled, for engine parts that need window events (the renderer, text entry).
  using RawListener = std::function<void(const SDL_Event&)>;
  int addRawEventListener(RawListener fn);
  void removeRawEventListener(int id);

  void onFrameStart(World& world) override;
  void onPhysicsStep(World& world, float dt) override;
  void onShutdown(World& world) override;

  // Used by the SDL source: one translated device event.
  void takeDeviceEvent(const InputEvent& e);
  void dispatchRaw(const SDL_Event& e);

 private:
  struct KeyState {
    bool held = false;
    bool downFrame = false;
    bool upFrame = false;
    bool downPending = false;  // since the last physics step
    bool upPending = false;
    long long downStep = -1;   // the physics step that consumed the pending press
    long long upStep = -1;
  };

  void beginFrame();
  void apply(World& world, const InputEvent& e);
  void applyKey(Key k, bool down);
  void applyPointer(const PointerEvent& e);
  void updateAxes(float dt);
  void note(const InputEvent& e);
  long long relativeFrame() const;
  const KeyState& key(Key k) const { return keys_[static_cast<size_t>(k)]; }
  KeyState& key(Key k) { return keys_[static_cast<size_t>(k)]; }

  World& world_;
  std::vector<InputEvent> queued_;   // injected, waiting for the next frame start
  std::vector<InputEvent> device_;   // from SDL during this frame start
  std::vector<PointerEvent> pointerEvents_;
  std::map<int, Vec2> heldPointers_;
  Vec2 mousePosition_{0};
  std::array<KeyState, kKeyCount> keys_{};
  std::unique_ptr<AxisState> horizontal_;
  std::unique_ptr<AxisState> vertical_;
  std::unique_ptr<SdlInputSource> sdl_;
  std::unique_ptr<std::ofstream> record_;
  long long recordStartFrame_ = 0;
  std::unique_ptr<InputReplay> replay_;
  long long replayStartFrame_ = 0;
  std::vector<InputEvent> history_;
  bool keepHistory_ = false;
  long long historyStartFrame_ = 0;
  bool replayDropLogged_ = false;
  bool backTaken_ = false;
  std::set<const void*> keyHolders_;
  std::map<int, RawListener> rawListeners_;
  int nextListener_ = 1;
  mutable std::map<std::string, bool> unknownAxisLogged_;
};

}  // namespace eng
