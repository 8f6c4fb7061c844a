/*
 * Text set here goes to memory first and then to the desktop when a window exists; reads use just
 * one of the two.
 */
#include "engine/device/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace eng {
namespace {

std::string& memory() {
  static std::string text;
  return text;
}

}  // namespace

void Clipboard::setText(const std::string& text) {
  memory() = text;
  if (!Device::hasWindow()) return;
  if (SDL_SetClipboardText(text.c_str()) != 0) Log::errorf("clipboard: cannot copy: ", SDL_GetError());
}

std::string Clipboard::text() {
  if (!Device::hasWindow()) return memory();
  char* t = SDL_GetClipboardText();
  std::string out = t ? t : "";
  // SDL allocated this text, so it is copied before being freed.
  SDL_free(t);
  return out;
}

void Clipboard::reset() { memory().clear(); }

}  // namespace eng
