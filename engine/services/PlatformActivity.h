#pragma once
// The platform's own activity for web pages, toasts, sharing and the exit page, reached by
// static calls by name with string arguments, as a phone's native bridge is. It answers by
// sending messages (a method name and one text) that PlatformServices delivers to the game's
// receiver on a later frame, on the main thread.
//
// Static calls: "SetToastObj"; "ShowToastMessage" text; "LoadDummyExitView" link;
// "LoadDummyMoreGamesView" link; "showMoreGamesView" link, application id; "showExitView"
// link, application id; "hideWebView"; "FBShare" link; "shareIt" kind. Messages back:
// "OpenLink" package name, "ExitApp", "unityhideWebView".
#include <string>
#include <vector>

namespace eng {

class PlatformActivity {
 public:
  virtual ~PlatformActivity() = default;
  // False when the activity has no such method, the arguments do not fit it, or it failed.
  virtual bool callStatic(const std::string& method, const std::vector<std::string>& args) = 0;
  // Whether it can show the exit page; without one the game uses its own exit confirmation.
  virtual bool offersExitPage() const { return true; }
  // The link a share sheet without a link of its own ("shareIt") offers.
  virtual void setShareLink(const std::string& /*link*/) {}
  virtual void update() {}    // once a frame, after input
  virtual void shutdown() {}  // the world is ending
};

}  // namespace eng
