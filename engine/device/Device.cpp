/*
 * Remembers the process-wide device choices in one shared state object and passes them to SDL when
 * it is ready. The screen setters store first and then apply, so a choice made before the window
 * exists is kept, and applyToWindow replays it later. Links go through LinkPolicy before an opener
 * sees them. Reachability comes from a forced value or the environment, and otherwise from a probe
 * made on first use.
 */
#include "engine/device/Device.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/LinkPolicy.h"
#include "engine/device/ReachabilityProbe.h"

namespace eng {
namespace {

struct DeviceState {
  SleepTimeout sleep = SleepTimeout::SystemSetting;
  bool fullScreen = false;
  bool keepWindowMode = false;
  std::string applicationId = Device::kDefaultApplicationId;
  Device::UrlOpener opener;
  std::string reachabilityHost;
  // Empty means no fixed answer: the probe is asked.
  std::optional<NetworkReachability> forced;
  // Empty means the build decides.
  std::optional<bool> desktop;
  bool envRead = false;
  std::unique_ptr<ReachabilityProbe> probe;
};

DeviceState& state() {
  static DeviceState s;
  return s;
}

// Prefers the window whose GL context is current, then takes the first one found under ids 1 to
// 16. The video check comes first because callers may ask before SDL video has started.
SDL_Window* currentWindow() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  if (SDL_Window* w = SDL_GL_GetCurrentWindow()) return w;
  for (Uint32 id = 1; id <= 16; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

// Needs SDL video but no window, since the screen saver setting belongs to the whole video system.
void applySleep() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (state().sleep == SleepTimeout::NeverSleep) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

void applyFullScreen() {
  SDL_Window* w = currentWindow();
  if (!w) return;
  if (SDL_SetWindowFullscreen(w, state().fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::errorf("device: cannot change full screen: ", SDL_GetError());
}

// SDL hands the link to the desktop's handler (xdg-open on Linux) as its one argument, by
// fork and exec: no shell reads it.
bool platformOpen(const std::string& url) {
  if (!currentWindow()) {
    Log::info("device: no window, so the link is not opened");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::errorf("device: the link handler failed: ", SDL_GetError());
    return false;
  }
  return true;
}

// An unset or empty variable gives no answer. The text must match a reachabilityName exactly, so
// "mobile" gives MobileData, while "Mobile" is logged and ignored.
std::optional<NetworkReachability> reachabilityFromEnv() {
  const char* v = std::getenv("WS_REACHABILITY");
  if (!v || !*v) return std::nullopt;
  std::string s = v;
  for (auto r : {NetworkReachability::None, NetworkReachability::MobileData,
                 NetworkReachability::LocalNetwork})
    if (s == reachabilityName(r)) return r;
  Log::errorf("device: WS_REACHABILITY is none, mobile or local, not '", s, "'");
  return std::nullopt;
}

}  // namespace

void Device::setSleepTimeout(SleepTimeout t) {
  state().sleep = t;
  applySleep();
}

SleepTimeout Device::sleepTimeout() { return state().sleep; }

void Device::setFullScreen(bool on) {
  state().fullScreen = on;
  if (state().keepWindowMode) return Log::infof("device: full screen ", on ? "on" : "off", " asked: the window keeps its launch mode");
  applyFullScreen();
}

void Device::keepWindowMode(bool keep) { state().keepWindowMode = keep; }

// The real window wins over the remembered choice, so the two can differ while the launch mode is
// kept. The desktop full screen flag includes the SDL_WINDOW_FULLSCREEN bit, so one mask covers
// both kinds.
bool Device::fullScreen() {
  if (SDL_Window* w = currentWindow())
    return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
  return state().fullScreen;
}

bool Device::hasWindow() { return currentWindow() != nullptr; }

void Device::applyToWindow() {
  applySleep();
  applyFullScreen();
}

// The reference points into the shared state, so a later setApplicationId or reset changes the
// text behind it.
const std::string& Device::applicationId() { return state().applicationId; }

void Device::setApplicationId(std::string id) { state().applicationId = std::move(id); }

void Device::quit(World& world) { world.requestQuit(); }

bool Device::linkAllowed(const std::string& url) { return LinkPolicy::check(url).allowed; }

bool Device::openURL(const std::string& url) {
  LinkVerdict verdict = LinkPolicy::check(url);
  if (!verdict.allowed) {
    // The reason only: a refused link may carry anything, and the log is not the place for it.
    Log::errorf("device: refused to open ", verdict.reason);
    return false;
  }
  // The opener gets the verdict's link, not the text passed in, because a store link has been
  // rewritten. Its own result is returned.
  return state().opener ? state().opener(verdict.link) : platformOpen(verdict.link);
}

void Device::setUrlOpener(UrlOpener opener) { state().opener = std::move(opener); }

NetworkReachability Device::internetReachability() {
  DeviceState& s = state();
  if (!s.envRead) {
    // Marked before reading, so a bad value is logged once and not at every question.
    s.envRead = true;
    if (!s.forced) s.forced = reachabilityFromEnv();
  }
  if (s.forced) return *s.forced;
  if (!s.probe) s.probe = std::make_unique<ReachabilityProbe>();
  return s.probe->current(s.reachabilityHost);
}

void Device::setReachabilityHost(std::string host) { state().reachabilityHost = std::move(host); }

void Device::forceReachability(std::optional<NetworkReachability> value) {
  state().forced = value;
  // Counts the environment as read, so forcing nullopt leads to the probe and not back to
  // WS_REACHABILITY.
  state().envRead = true;
}

bool Device::isDesktop() {
#ifdef __ANDROID__
  constexpr bool kBuiltForDesktop = false;
#else
  constexpr bool kBuiltForDesktop = true;
#endif
  return state().desktop.value_or(kBuiltForDesktop);
}

void Device::forceDesktop(std::optional<bool> desktop) { state().desktop = desktop; }

// Only remembered values change: SDL is not called, and the probe stays with its cached answer.
// Clearing envRead lets the next reachability question read the environment again.
void Device::reset() {
  DeviceState& s = state();
  s.sleep = SleepTimeout::SystemSetting;
  s.fullScreen = false;
  s.keepWindowMode = false;
  s.applicationId = kDefaultApplicationId;
  s.opener = {};
  s.reachabilityHost.clear();
  s.forced.reset();
  s.desktop.reset();
  s.envRead = false;
}

}  // namespace eng
