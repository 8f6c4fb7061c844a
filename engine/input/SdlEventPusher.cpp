/*
 * Builds SDL events by hand and pushes them onto SDL's own queue, where code that polls SDL meets
 * them like real ones. open() comes first: it starts video and joystick support and makes the
 * hidden window whose id is stamped on the key, mouse, finger and window events. Pad input takes
 * another path, through a virtual joystick whose state SDL itself turns into events. The
 * destructor detaches the pad and destroys the window before shutting SDL's subsystems down.
 */
#include "engine/input/SdlEventPusher.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

bool SdlEventPusher::open(int width, int height, std::string& error) {
  // The hint yields to SDL_VIDEODRIVER when that is set (e.g. offscreen for drawing tests).
  bool choseDriver = !SDL_WasInit(SDL_INIT_VIDEO);
  if (choseDriver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  int rc = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
  // Reset at once, so the dummy driver is asked for in this start-up only.
  if (choseDriver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (rc != 0) {
    error = SDL_GetError();
    return false;
  }
  // Set before the window is made, so the destructor still shuts the subsystems down if window
  // creation fails.
  videoOpened_ = true;
  window_ = SDL_CreateWindow("input test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  windowId_ = SDL_GetWindowID(window_);
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
  return true;
}

SdlEventPusher::~SdlEventPusher() {
  detachPad();
  if (window_) SDL_DestroyWindow(window_);
  if (videoOpened_) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
  }
}

bool SdlEventPusher::key(const std::string& sdlName, bool down) {
  SDL_Scancode s = SDL_GetScancodeFromName(sdlName.c_str());
  if (s == SDL_SCANCODE_UNKNOWN) return false;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = windowId_;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = s;
  e.key.keysym.sym = SDL_GetKeyFromScancode(s);
  // SDL_PushEvent returns 0 when an event filter drops the event and a negative value on error;
  // only 1 means it was queued.
  return SDL_PushEvent(&e) == 1;
}

void SdlEventPusher::mouseButton(bool down, int x, int y, bool fromTouch) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = windowId_;
  // SDL_TOUCH_MOUSEID is SDL's mark for mouse events made from touches, which lets a caller
  // exercise the filtering of them.
  e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void SdlEventPusher::mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = windowId_;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void SdlEventPusher::finger(std::int64_t fingerId, int phase, float x, float y, bool fromMouse) {
  SDL_Event e{};
  // A phase other than 0 or 1 counts as a release.
  e.type = phase == 0 ? SDL_FINGERDOWN : phase == 1 ? SDL_FINGERMOTION : SDL_FINGERUP;
  e.tfinger.touchId = fromMouse ? SDL_MOUSE_TOUCHID : 1;
  e.tfinger.fingerId = fingerId;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.windowID = windowId_;
  SDL_PushEvent(&e);
}

void SdlEventPusher::focus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId_;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
}

void SdlEventPusher::minimised(bool minimised) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId_;
  e.window.event = minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&e);
}

void SdlEventPusher::quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

bool SdlEventPusher::attachPad(std::string& error) {
  // SDL drops pad input while no window has focus, and the hidden test window never has it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  padIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
  if (padIndex_ < 0) {
    error = SDL_GetError();
    return false;
  }
  pad_ = SDL_JoystickOpen(padIndex_);
  if (!pad_) error = SDL_GetError();
  return pad_ != nullptr;
}

void SdlEventPusher::padAxis(int sdlAxis, float value) {
  if (!pad_) return;
  // Clamped before scaling so the result fits a Sint16: 1.5 becomes 32767 and -1 becomes -32767.
  float v = std::clamp(value, -1.0f, 1.0f) * 32767.0f;
  // This only stores the value; SDL produces the axis event at its next joystick update, which
  // polling for events triggers.
  SDL_JoystickSetVirtualAxis(pad_, sdlAxis, static_cast<Sint16>(v));
}

void SdlEventPusher::detachPad() {
  // Both handles are put back to their empty values below, so the destructor can call this again
  // after an explicit detach.
  if (pad_) SDL_JoystickClose(pad_);
  pad_ = nullptr;
  if (padIndex_ >= 0) {
    // The index may have moved if other pads came and went; find ours among the virtual ones.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) {
        SDL_JoystickDetachVirtual(i);
        break;
      }
  }
  padIndex_ = -1;
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

}  // namespace eng
