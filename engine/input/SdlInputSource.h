#pragma once
// Reads SDL's event queue (when SDL video runs) and turns mouse, finger, key, game pad and
// window events into InputEvents for the input system. Game pads come and go while running.
#include <cstdint>
#include <map>

#include "engine/math/Math.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class InputSystem;
struct InputEvent;

class SdlInputSource {
 public:
  explicit SdlInputSource(InputSystem& sink) : sink_(sink) {}
  ~SdlInputSource();
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  // Drains the queue; does nothing while SDL video is not initialised (headless).
  void poll();
  int padCount() const { return static_cast<int>(pads_.size()); }

 private:
  void translate(const SDL_Event& e);
  void mouseButton(const SDL_Event& e);
  void mouseMotion(const SDL_Event& e);
  void finger(const SDL_Event& e);
  void key(const SDL_Event& e);
  void padAdded(int deviceIndex);
  void padRemoved(int instanceId);
  void padButton(const SDL_Event& e);
  void padAxis(const SDL_Event& e);
  void window(const SDL_Event& e);
  void emit(const InputEvent& e);
  int fingerSlot(std::int64_t fingerId, bool allocate);
  // Window coordinates to drawable pixels, origin lower-left.
  Vec2 toDrawable(std::uint32_t windowId, float x, float y) const;
  Vec2 normalisedToDrawable(std::uint32_t windowId, float x, float y) const;

  InputSystem& sink_;
  bool padsInitialised_ = false;
  std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id from 0
  std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
  bool mouseDown_ = false;
};

}  // namespace eng
