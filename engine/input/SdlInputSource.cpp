/*
 * Drains SDL's event queue on each poll() and turns the events the engine uses into InputEvents
 * for the sink. Each SDL event goes untouched to the raw listeners, then to translate(), which
 * picks a handler by type; the handler filters, converts and emits, or drops the event. State kept
 * between events serves that filtering: whether the left mouse button is down, which finger has
 * which pointer id, and which pads are open. Positions leave here in drawable pixels with y up.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {

// The range cases need SDL's scancodes and the Key enum to run in the same order: SDL_SCANCODE_C
// is 2 past A, so it gives Key::A + 2, which is Key::C. An unmapped scancode gives nullopt and its
// event is dropped.
std::optional<Key> keyFromScancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
  // SDL places 0 after 9 while Key has Num0 before Num1, so 0 cannot join this range and is
  // handled in the switch.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the Android back key
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    default: return std::nullopt;
  }
}

// Buttons not listed, such as the stick clicks and the guide button, give nullopt and are ignored.
std::optional<Key> keyFromPadButton(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X: return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return Key::PadY;
    case SDL_CONTROLLER_BUTTON_BACK: return Key::PadBack;
    case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadDpadRight;
    default: return std::nullopt;
  }
}

InputEvent pointerEvent(PointerPhase phase, int id, Vec2 pos) { return InputEvent::pointerOf({phase, id, pos}); }

// Window size and drawable size (they differ on high-density screens).
bool windowSizes(std::uint32_t windowId, int& ww, int& wh, int& dw, int& dh) {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  if (!w) return false;
  SDL_GetWindowSize(w, &ww, &wh);
  SDL_GL_GetDrawableSize(w, &dw, &dh);
  // Without a usable drawable size the window size stands in, which makes the scale 1.
  if (dw <= 0 || dh <= 0) {
    dw = ww;
    dh = wh;
  }
  // toDrawable divides by the window size, so an empty window is reported as a failure.
  return ww > 0 && wh > 0;
}

}  // namespace

SdlInputSource::~SdlInputSource() {
  // Pads are closed before the subsystem they belong to is shut down.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (padsInitialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputSource::poll() {
  // Asked on each poll, so SDL video that is opened after this object was made is still picked up.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (!padsInitialised_) {
    // Pads present now arrive as "device added" events, like ones plugged in later.
    padsInitialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsInitialised_) Log::errorf("game pads unavailable: ", SDL_GetError());
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Raw listeners run before the translation and also see the event types that translate()
    // ignores.
    sink_.dispatchRaw(e);
    translate(e);
  }
}

void SdlInputSource::translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: mouseButton(e); break;
    case SDL_MOUSEMOTION: mouseMotion(e); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: finger(e); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(e); break;
    case SDL_CONTROLLERDEVICEADDED: padAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: padRemoved(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: padButton(e); break;
    case SDL_CONTROLLERAXISMOTION: padAxis(e); break;
    case SDL_WINDOWEVENT: window(e); break;
    case SDL_APP_WILLENTERBACKGROUND: emit(InputEvent::focusOf(true)); break;
    case SDL_APP_DIDENTERFOREGROUND: emit(InputEvent::focusOf(false)); break;
    case SDL_QUIT: emit(InputEvent::quit()); break;
    default: break;
  }
}

void SdlInputSource::emit(const InputEvent& e) { sink_.takeDeviceEvent(e); }

Vec2 SdlInputSource::toDrawable(std::uint32_t windowId, float x, float y) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  // With no window to measure, the position passes through unscaled and unflipped.
  if (!windowSizes(windowId, ww, wh, dw, dh)) return {x, y};
  float sx = static_cast<float>(dw) / static_cast<float>(ww);
  float sy = static_cast<float>(dh) / static_cast<float>(wh);
  // Scales, then flips y: for an 800x600 window with a 1600x1200 drawable, (100, 50) becomes x 200
  // and y 1200 - 100 = 1100.
  return {x * sx, static_cast<float>(dh) - y * sy};
}

Vec2 SdlInputSource::normalisedToDrawable(std::uint32_t windowId, float x, float y) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  if (!windowSizes(windowId, ww, wh, dw, dh)) return {x, y};
  // Finger positions are fractions of the window, so only the drawable size matters: (0.25, 0.25)
  // on 1600x1200 becomes (400, 900).
  return {x * static_cast<float>(dw), (1.0f - y) * static_cast<float>(dh)};
}

// Touches also arrive as emulated mouse events; those are dropped so a finger counts once.
void SdlInputSource::mouseButton(const SDL_Event& e) {
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  // Drops an event that repeats the known state, such as a second release.
  if (down == mouseDown_) return;
  mouseDown_ = down;
  Vec2 p = toDrawable(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  emit(pointerEvent(down ? PointerPhase::Down : PointerPhase::Up, -1, p));
}

void SdlInputSource::mouseMotion(const SDL_Event& e) {
  // Motion counts only as a drag; hovering with the button up emits nothing.
  if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
  Vec2 p = toDrawable(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
  emit(pointerEvent(PointerPhase::Move, -1, p));
}

// Maps SDL's arbitrary finger ids to small pointer ids. An unknown finger gets -2 unless
// `allocate` is set, which keeps it apart from the mouse's -1.
int SdlInputSource::fingerSlot(std::int64_t fingerId, bool allocate) {
  auto it = fingers_.find(fingerId);
  if (it != fingers_.end()) return it->second;
  if (!allocate) return -2;
  int slot = 0;  // the lowest free id, so a second thumb gets 1 while the first is down
  // Rescans until no finger has the candidate: with 0 and 2 taken, the first pass moves on to 1
  // and the second finds it free.
  for (bool taken = true; taken; ) {
    taken = false;
    for (auto& [f, s] : fingers_)
      if (s == slot) taken = true;
    if (taken) ++slot;
  }
  fingers_[fingerId] = slot;
  return slot;
}

void SdlInputSource::finger(const SDL_Event& e) {
  if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // touches emulated from the mouse
  std::int64_t fid = static_cast<std::int64_t>(e.tfinger.fingerId);
  bool down = e.type == SDL_FINGERDOWN;
  int slot = fingerSlot(fid, down);
  if (slot < 0) return;  // motion or release of a finger never seen going down
  Vec2 p = normalisedToDrawable(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
  PointerPhase phase = down ? PointerPhase::Down
                            : e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
  // Freed only after the slot was looked up, so the Up event still carries its id; the next finger
  // to go down may reuse it.
  if (phase == PointerPhase::Up) fingers_.erase(fid);
  emit(pointerEvent(phase, slot, p));
}

void SdlInputSource::key(const SDL_Event& e) {
  // SDL repeats key-down events while a key is held; only the real press goes through.
  if (e.key.repeat) return;
  auto k = keyFromScancode(e.key.keysym.scancode);
  if (!k) return;
  emit(InputEvent::keyOf(*k, e.type == SDL_KEYDOWN));
}

void SdlInputSource::padAdded(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::errorf("cannot open game pad ", deviceIndex, ": ", SDL_GetError());
    return;
  }
  // The device index is just a position in SDL's current list and can shift. The instance id stays
  // with the pad while it is connected and is what the removal and input events carry, so pads_ is
  // keyed by it.
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);  // already open: the open above only added a reference
    return;
  }
  pads_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::infof("game pad connected: ", name ? name : "unnamed");
}

void SdlInputSource::padRemoved(int instanceId) {
  auto it = pads_.find(instanceId);
  // A pad that could not be opened has no entry, so there is nothing to close.
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  Log::info("game pad disconnected");
  if (pads_.empty()) {
    // A stick held when the pad went away must not keep steering.
    for (const char* axis : {"Horizontal", "Vertical"}) emit(InputEvent::axisOf(InputKind::PadAxis, axis, 0));
  }
}

void SdlInputSource::padButton(const SDL_Event& e) {
  auto k = keyFromPadButton(e.cbutton.button);
  if (!k) return;
  // Pad buttons become ordinary key events and so share the held and edge handling of the
  // keyboard. The event does not say which pad it came from.
  emit(InputEvent::keyOf(*k, e.type == SDL_CONTROLLERBUTTONDOWN));
}

void SdlInputSource::padAxis(const SDL_Event& e) {
  int axis = e.caxis.axis;
  // Only the left stick steers; the right stick and the triggers are ignored.
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  // SDL's axis range is -32768 to 32767, so 16384 gives about 0.5 and the far negative end lands a
  // hair beyond -1.
  float v = static_cast<float>(e.caxis.value) / 32767.0f;
  bool x = axis == SDL_CONTROLLER_AXIS_LEFTX;
  // SDL's stick y grows downwards.
  emit(InputEvent::axisOf(InputKind::PadAxis, x ? "Horizontal" : "Vertical", x ? v : -v));
}

void SdlInputSource::window(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    // Losing focus and being minimised give the same pause event, and a window that does both
    // emits it twice.
    case SDL_WINDOWEVENT_MINIMIZED: emit(InputEvent::focusOf(true)); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: emit(InputEvent::focusOf(false)); break;
    default: break;
  }
}

}  // namespace eng
