#pragma once
// The bridge to the platform activity: the more-games and exit web views, toasts and the
// preloading of both pages. It mirrors which view shows (`showWebView`, `showExitView`) and
// receives the activity's three messages by name: "OpenLink", "ExitApp" and
// "unityhideWebView". A message is taken only where it makes sense: quitting only while the
// exit view shows, a store link only for a valid package name. Lives on the promotion root
// beside AdManager.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class WebViewController : public eng::Component {
  WS_COMPONENT(WebViewController)
 public:
  bool showWebView = false;   // the more-games web view shows
  bool showExitView = false;  // the exit web view shows
  static eng::Ref<WebViewController> instance;

  void LoadDummyUrls();
  void ShowToastMsg(const std::string& text);
  void ShowMoreGames();
  // The back key, handed over by the exit confirmation: hide the view that shows, else show
  // the exit page.
  void BackPressedAction();

  // --- the activity's messages
  void OpenLink(const std::string& packageName);
  void ExitApp(const std::string& text);
  void unityhideWebView(const std::string& text);

  bool viewShowing() const { return showWebView || showExitView; }
  // AdManager's ExitLink as the activity can use it: empty where it offers no exit page.
  std::string exitLink() const;

  void onCreate() override;
  void onStart() override;

 private:
  bool callActivity(const std::string& method, const std::vector<std::string>& args = {});
};

}  // namespace game
