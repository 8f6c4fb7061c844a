#pragma once
// Puts made-up events into SDL's queue, so tests and tools can drive the real device path
// (translation, coordinates, touch filtering, game pad hot-plug) without hardware. It opens
// SDL video on the dummy driver with a plain window, and a virtual game pad on request.
#include <cstdint>
#include <string>

struct SDL_Window;
struct _SDL_Joystick;

namespace eng {

class SdlEventPusher {
 public:
  // False (with SDL's reason in `error`) when no video driver can be opened.
  bool open(int width, int height, std::string& error);
  ~SdlEventPusher();
  SdlEventPusher() = default;
  SdlEventPusher(const SdlEventPusher&) = delete;
  SdlEventPusher& operator=(const SdlEventPusher&) = delete;

  // Key by SDL's key name ("Escape", "AC Back", "Left Ctrl", "B").
  bool key(const std::string& sdlName, bool down);
  // Window coordinates, origin at the top left (as SDL reports them).
  void mouseButton(bool down, int x, int y, bool fromTouch = false);
  void mouseMotion(int x, int y);
  // x, y normalised 0..1 over the window, origin top left; phase 0 down, 1 move, 2 up.
  void finger(std::int64_t fingerId, int phase, float x, float y, bool fromMouse = false);
  void focus(bool gained);
  void minimised(bool minimised);
  void quit();

  bool attachPad(std::string& error);
  void padAxis(int sdlAxis, float value);  // value -1..1, SDL's direction (y grows down)
  void detachPad();

 private:
  SDL_Window* window_ = nullptr;
  std::uint32_t windowId_ = 0;
  bool videoOpened_ = false;
  int padIndex_ = -1;
  _SDL_Joystick* pad_ = nullptr;
};

}  // namespace eng
