#include "engine/services/DesktopPlatformActivity.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/services/PlatformServices.h"

namespace eng {

DesktopPlatformActivity::DesktopPlatformActivity(World& world, PlatformServices& services)
    : services_(services), toasts_(world), share_(world) {
  auto nothing = [](const Args&) { return true; };
  methods_ = {
      {"SetToastObj", {0, nothing}},
      {"ShowToastMessage", {1, [this](const Args& a) { toasts_.push(a[0]); return true; }}},
      // Nothing to preload: the browser loads a page when it is shown.
      {"LoadDummyExitView", {1, nothing}},
      {"LoadDummyMoreGamesView", {1, nothing}},
      {"showMoreGamesView", {2, [this](const Args& a) { return openPage(a[0]); }}},
      {"showExitView", {2, [this](const Args&) {
         Log::info("platform: no exit page on a desktop");
         services_.sendMessage("unityhideWebView");
         return true;
       }}},
      {"hideWebView", {0, nothing}},  // the browser is the player's to close
      {"FBShare", {1, [this](const Args& a) { return share_.open(a[0]); }}},
      {"shareIt", {1, [this](const Args&) { return share_.open(shareLink_); }}},
  };
}

bool DesktopPlatformActivity::callStatic(const std::string& method, const Args& args) {
  auto it = methods_.find(method);
  if (it == methods_.end()) {
    Log::errorf("platform: no method \"", method, "\"");
    return false;
  }
  if (args.size() != it->second.arguments) {
    Log::errorf("platform: \"", method, "\" takes ", it->second.arguments, " arguments, not ", args.size());
    return false;
  }
  return it->second.run(args);
}

// The page leaves the game for the browser; the view the game thinks it showed is gone on the
// next frame, whether or not the link could be opened.
bool DesktopPlatformActivity::openPage(const std::string& link) {
  bool opened = Device::openURL(link);
  services_.sendMessage("unityhideWebView");
  return opened;
}

void DesktopPlatformActivity::update() {
  toasts_.update();
  share_.update();
}

void DesktopPlatformActivity::shutdown() { share_.shutdown(); }

}  // namespace eng
