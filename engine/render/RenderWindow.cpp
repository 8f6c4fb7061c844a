#include "engine/render/RenderWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct ContextKind {
  int profile;
  int major;
  int minor;
  bool gles;
};

// Phones have GLES only; desktops prefer core GL and fall back to GLES.
#ifdef __ANDROID__
constexpr ContextKind kKinds[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
#else
constexpr ContextKind kKinds[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                  {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
#endif

void setAttributes(const ContextKind& k) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, k.profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, k.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k.minor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// SDL video and the GL library stay loaded for the life of the process, as in any game: a test
// run opens many windows, and Mesa's EGL loses a little memory each time it is unloaded.
bool startVideo() {
  static bool started = [] {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_LoadLibrary(nullptr);
    return true;
  }();
  return started;
}

}  // namespace

std::unique_ptr<RenderWindow> RenderWindow::open(const WindowSettings& s, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why + ": " + SDL_GetError();
    return nullptr;
  };
  if (!startVideo()) return fail("SDL video does not start");
  std::unique_ptr<RenderWindow> w(new RenderWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  for (const ContextKind& k : kKinds) {
    setAttributes(k);
    w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, s.width), std::max(1, s.height), flags);
    if (!w->window_) continue;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->gles_ = k.gles;
      break;
    }
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->context_) return fail("no GL 3.3 core or GLES 3.0 context");
  SDL_GL_MakeCurrent(w->window_, w->context_);
  const GLubyte* version = glGetString(GL_VERSION);
  w->glVersion_ = version ? reinterpret_cast<const char*>(version) : "?";
  // Nothing presents an offscreen frame, so nothing would ever wait for one.
  const char* driver = SDL_GetCurrentVideoDriver();
  w->displayPaced_ = !(driver && std::strcmp(driver, "offscreen") == 0);
  w->setVsync(s.vsync);
  Log::infof("window ", s.width, "x", s.height, " with ", w->glVersion_);
  return w;
}

RenderWindow::~RenderWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

void RenderWindow::drawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void RenderWindow::windowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

float RenderWindow::dpi() const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  windowSize(ww, wh);
  drawableSize(dw, dh);
  return ww > 0 ? 96.0f * static_cast<float>(dw) / static_cast<float>(ww) : 96.0f;
}

void RenderWindow::setSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

bool RenderWindow::setFullscreen(bool on) {
  if (on == fullscreen()) return true;
  if (on) windowSize(windowedWidth_, windowedHeight_);
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  // Not every video driver gives the window its old size back by itself.
  if (!on && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  return true;
}

bool RenderWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void RenderWindow::setVsync(bool on) {
  makeCurrent();  // the swap interval belongs to the current context
  // Adaptive vsync first, where the driver has it.
  vsync_ = on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
  if (!on) SDL_GL_SetSwapInterval(0);
}

void RenderWindow::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void RenderWindow::swap() {
  SDL_GL_SwapWindow(window_);
  // The software renderer otherwise queues frame after frame (and their memory) without end.
  if (!displayPaced_) glFinish();
}

}  // namespace eng
