#pragma once
// The phone-side services the game asks of its device: keep the screen awake, full screen,
// the application identifier, quit, open a link in the platform's handler, and whether the
// internet is reachable. Process-wide, like the device itself.
#include <functional>
#include <optional>
#include <string>

#include "engine/device/NetworkReachability.h"

namespace eng {

class World;

// Screen sleep as phone platforms name it: never, or the user's system setting.
enum class SleepTimeout { NeverSleep = -1, SystemSetting = -2 };

class Device {
 public:
  static constexpr const char* kDefaultApplicationId = "com.example.wingsuit";

  // --- screen (applied to the SDL window when there is one; remembered otherwise)
  static void setSleepTimeout(SleepTimeout t);
  static SleepTimeout sleepTimeout();
  static void setFullScreen(bool on);
  static bool fullScreen();
  // On desktop the window's mode is the launch options' (a size or full screen): with this on,
  // setFullScreen is remembered but leaves the window as it is.
  static void keepWindowMode(bool keep);
  // The renderer calls this once its window exists, so earlier choices take effect.
  static void applyToWindow();
  static bool hasWindow();

  // --- application
  static const std::string& applicationId();
  static void setApplicationId(std::string id);
  static void quit(World& world);

  // --- links: LinkPolicy decides; a refused link is logged and not opened. A store link
  // reaches the opener as the store's web page (no store app on a desktop).
  static bool linkAllowed(const std::string& url);
  // True when the link was handed to the opener.
  static bool openURL(const std::string& url);
  // Replaces the platform's handler (tests, tools); an empty function restores it. Without a
  // window the platform handler opens nothing: a headless run never starts a browser.
  using UrlOpener = std::function<bool(const std::string&)>;
  static void setUrlOpener(UrlOpener opener);

  // --- platform
  // A desktop (keyboard and mouse) rather than a phone; tests may force either answer, and
  // nullopt asks the build again.
  static bool isDesktop();
  static void forceDesktop(std::optional<bool> desktop);

  // --- internet reachability
  static NetworkReachability internetReachability();
  // The host whose name must resolve (the configuration server); empty: interfaces only.
  static void setReachabilityHost(std::string host);
  // A fixed answer for tests and offline runs; nullopt asks the system again. The
  // environment variable WS_REACHABILITY=none|mobile|local forces one at start.
  static void forceReachability(std::optional<NetworkReachability> value);

  // Every setting back to its default (tests).
  static void reset();
};

}  // namespace eng
