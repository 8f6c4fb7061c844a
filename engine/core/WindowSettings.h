#pragma once
// The window a world with a renderer opens: its size, mode and swap pacing. Plain data kept in
// the world's options, so each world opens the window it was built for.
#include <string>

namespace eng {

struct WindowSettings {
  int width = 1280;   // window units
  int height = 720;   // window units
  bool fullscreen = false;
  bool vsync = true;
  bool resizable = true;
  std::string title = "Wingsuit";
};

}  // namespace eng
