/*
 * Links the game with the platform's web pages. Requests go out through callActivity, with links
 * read from AdManager at the time of the call; the pages' answers come in through OpenLink,
 * ExitApp and unityhideWebView. The two show flags record which page is up, and they decide what
 * the back key does and whether an exit is accepted.
 */
#include "game/promotion/WebViewController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/LinkPolicy.h"
#include "engine/services/PlatformServices.h"
#include "game/promotion/AdManager.h"

namespace game {

eng::Ref<WebViewController> WebViewController::instance;

namespace {

eng::PlatformServices* platform(const eng::Component& c) { return c.world().system<eng::PlatformServices>(); }

std::string mgLink() { return AdManager::instance ? AdManager::instance->MgLink : std::string(); }

}  // namespace

void WebViewController::onCreate() { instance = this; }

void WebViewController::onStart() {
  if (auto* p = platform(*this)) {
    // Registered before the first activity call below, so that messages have a receiver by then.
    p->setReceiver(*this);
    if (AdManager::instance) p->activity().setShareLink(AdManager::instance->ShareUrl);
  }
  callActivity("SetToastObj");
}

bool WebViewController::callActivity(const std::string& method, const std::vector<std::string>& args) {
  auto* p = platform(*this);
  // False without a platform system, otherwise callStatic's own result.
  return p && p->callStatic(method, args);
}

std::string WebViewController::exitLink() const {
  auto* p = platform(*this);
  // A link needs an AdManager, a platform and an activity that offers the exit page; failing one,
  // callers pass on an empty string.
  if (!AdManager::instance || !p || !p->activity().offersExitPage()) return {};
  return AdManager::instance->ExitLink;
}

void WebViewController::LoadDummyUrls() {
  // The configuration may have brought a new share link too.
  if (auto* p = platform(*this); p && AdManager::instance) p->activity().setShareLink(AdManager::instance->ShareUrl);
  callActivity("LoadDummyExitView", {exitLink()});
  callActivity("LoadDummyMoreGamesView", {mgLink()});
}

void WebViewController::ShowToastMsg(const std::string& text) {
  eng::Log::info("----------- callToShowToastMsg");
  callActivity("ShowToastMessage", {text});
}

void WebViewController::ShowMoreGames() {
  // Makes the next back press hide this view instead of asking for the exit page.
  showWebView = true;
  callActivity("showMoreGamesView", {mgLink(), eng::Device::applicationId()});
}

void WebViewController::BackPressedAction() {
  // The web view goes first. With both flags set, one press clears showWebView, the next clears
  // showExitView, and a third opens the exit page.
  if (showWebView) {
    callActivity("hideWebView");
    showWebView = false;
  } else if (showExitView) {
    callActivity("hideWebView");
    showExitView = false;
  } else {
    callActivity("showExitView", {exitLink(), eng::Device::applicationId()});
    showExitView = true;
  }
}

void WebViewController::OpenLink(const std::string& packageName) {
  // A page can send anything: only a package name is logged and opened.
  if (!eng::LinkPolicy::validPackageName(packageName)) {
    eng::Log::error("---------- OpenLink refused: not a package name");
    return;
  }
  eng::Log::infof("---------- OpenLink=", packageName);
  // The page supplies only the package name; the prefix is fixed here.
  eng::Device::openURL(eng::LinkPolicy::kStorePrefix + packageName);
}

void WebViewController::ExitApp(const std::string&) {
  // An exit request counts only after BackPressedAction has raised the exit page and before it is
  // hidden again.
  if (!showExitView) {
    eng::Log::error("----------ExitApp--- refused: the exit page is not showing");
    return;
  }
  eng::Log::info("----------ExitApp---");
  eng::Device::quit(world());
}

void WebViewController::unityhideWebView(const std::string&) {
  eng::Log::info("---------- unityhideWebView");
  // Only the flags change, with no hideWebView sent. Left set, they would make the next back press
  // hide a page instead of opening the exit page.
  showWebView = false;
  showExitView = false;
}

WS_REGISTER(WebViewController) {
  t.field("showWebView", &WebViewController::showWebView)
      .field("showExitView", &WebViewController::showExitView)
      .op("LoadDummyUrls", &WebViewController::LoadDummyUrls)
      .op("ShowToastMsg", &WebViewController::ShowToastMsg)
      .op("ShowMoreGames", &WebViewController::ShowMoreGames)
      .op("BackPressedAction", &WebViewController::BackPressedAction)
      .op("OpenLink", &WebViewController::OpenLink)
      .op("ExitApp", &WebViewController::ExitApp)
      .op("unityhideWebView", &WebViewController::unityhideWebView);
}

}  // namespace game
