#pragma once
// The SDL window and its GL context: GL 3.3 core on desktop, GLES 3.0 where that is what there
// is (a phone, or a desktop without core GL). High-DPI aware: draw to drawableWidth/Height.
// With SDL_VIDEODRIVER=offscreen SDL gives an EGL context and no X server is needed.
#include <memory>
#include <string>

#include "engine/core/WindowSettings.h"

struct SDL_Window;

namespace eng {

class RenderWindow {
 public:
  // nullptr, with the reason in *error, when SDL video or every GL context kind fails.
  static std::unique_ptr<RenderWindow> open(const WindowSettings& settings, std::string* error);
  ~RenderWindow();
  RenderWindow(const RenderWindow&) = delete;
  RenderWindow& operator=(const RenderWindow&) = delete;

  void drawableSize(int& width, int& height) const;
  void windowSize(int& width, int& height) const;
  float dpi() const;  // 96 scaled by drawable pixels per window unit
  void setSize(int width, int height);

  // Desktop full screen (the display's size, no mode change); false if SDL refused.
  bool setFullscreen(bool on);
  bool fullscreen() const;
  void setVsync(bool on);
  bool vsync() const { return vsync_; }

  void makeCurrent();
  // Shows the frame. Where no display paces the loop (the offscreen driver), it then waits
  // until the frame is finished, so frames never queue up.
  void swap();
  bool displayPaced() const { return displayPaced_; }
  bool gles() const { return gles_; }
  const std::string& glVersion() const { return glVersion_; }
  void* sdlWindow() const { return window_; }  // SDL_Window*, for platform code

 private:
  RenderWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool vsync_ = false;
  bool displayPaced_ = true;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // to go back to after full screen
  std::string glVersion_;
};

}  // namespace eng
