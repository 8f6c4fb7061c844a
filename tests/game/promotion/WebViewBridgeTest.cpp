// The web view bridge: the calls it makes of the platform activity (toasts, preloading, the
// more-games and exit pages) and the activity's three messages, each taken only where it makes
// sense and always on a later frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "game/promotion/PromotionFixture.h"
#include "game/promotion/WebViewController.h"
#include "harness/ScriptedPlatformActivity.h"

using game::WebViewController;
using testing_support::PromotionFixture;
using testing_support::ScriptedPlatformActivity;
using Call = ScriptedPlatformActivity::Call;

namespace {

// Outgoing calls are checked through activity->calls and incoming messages are fed with
// activity->send; links handed to the device end up in opened instead of a browser.
class WebViewBridgeTest : public PromotionFixture {
 protected:
  void SetUp() override {
    PromotionFixture::SetUp();
    // The recording activity must be in the world before the ad manager is spawned, because the
    // controller calls SetToastObj as it starts and the first test expects to find that call
    // recorded.
    activity = &ScriptedPlatformActivity::installIn(world());
    eng::Device::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    spawnAdManager();
    ads().MgLink = "https://games.example.com/more";
    ads().ExitLink = "https://games.example.com/exit";
  }
  WebViewController& web() { return *WebViewController::instance; }
  // Belongs to the current world: a test that makes a new world has to install another activity
  // and reassign this before sending through it.
  ScriptedPlatformActivity* activity = nullptr;
  std::vector<std::string> opened;
  const std::string app = eng::Device::applicationId();
};

}  // namespace

TEST_F(WebViewBridgeTest, ItPreparesToastsAtStartAndPreloadsBothPages) {
  EXPECT_EQ(activity->calls, (std::vector<Call>{{"SetToastObj", {}}}));
  web().LoadDummyUrls();
  ads().ShowToast("Video not ready to display");
  // The whole list is compared, so an extra call or a changed order fails too: the exit page is
  // preloaded before the more-games page.
  const std::vector<Call> expected = {{"SetToastObj", {}},
                                      {"LoadDummyExitView", {"https://games.example.com/exit"}},
                                      {"LoadDummyMoreGamesView", {"https://games.example.com/more"}},
                                      {"ShowToastMessage", {"Video not ready to display"}}};
  EXPECT_EQ(activity->calls, expected);
  EXPECT_TRUE(log.contains("----------- callToShowToastMsg"));
}

TEST_F(WebViewBridgeTest, TheMoreGamesPageShowsUntilTheActivityReportsItHiddenOnALaterFrame) {
  ads().ShowMoreGames();
  EXPECT_EQ(activity->calls.back(), (Call{"showMoreGamesView", {"https://games.example.com/more", app}}));
  EXPECT_TRUE(web().showWebView);
  activity->send("unityhideWebView", "closed");
  EXPECT_TRUE(web().showWebView);  // never inside the call that sent it
  frames(1);
  EXPECT_FALSE(web().showWebView);
  EXPECT_TRUE(log.contains("---------- unityhideWebView"));
}

// Three presses walk through the states: more-games showing, so hide; nothing showing, so open the
// exit page; exit page showing, so hide again. Each hide clears its flag within the press, without
// waiting for a message or a frame.
TEST_F(WebViewBridgeTest, BackHidesTheViewThatShowsOrElseShowsTheExitPage) {
  ads().ShowMoreGames();
  web().BackPressedAction();
  EXPECT_EQ(activity->calls.back(), (Call{"hideWebView", {}}));
  EXPECT_FALSE(web().showWebView);
  web().BackPressedAction();
  EXPECT_EQ(activity->calls.back(), (Call{"showExitView", {"https://games.example.com/exit", app}}));
  EXPECT_TRUE(web().showExitView);
  web().BackPressedAction();
  EXPECT_EQ(activity->calls.back(), (Call{"hideWebView", {}}));
  EXPECT_FALSE(web().showExitView);
}

TEST_F(WebViewBridgeTest, ExitAppQuitsOnlyWhileTheExitPageShows) {
  struct Row {
    const char* state;
    bool exitShowing;
    bool moreGamesShowing;
    bool quits;
  };
  const Row rows[] = {{"nothing shows", false, false, false},
                      {"the more-games page shows", false, true, false},
                      {"the exit page shows", true, false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    // A new world for each row keeps the flags and the quit request of one row out of the next.
    // The flags are then set directly, so no page has to be opened and no link is needed.
    makeWorld(defaultOptions());
    activity = &ScriptedPlatformActivity::installIn(world());
    spawnAdManager();
    web().showExitView = r.exitShowing;
    web().showWebView = r.moreGamesShowing;
    log.clear();
    activity->send("ExitApp", "");
    frames(1);
    EXPECT_EQ(world().quitRequested(), r.quits);
    // The message is logged in all three rows; a refused one also leaves an error, while the
    // accepted one leaves none. Clearing the log just before the send keeps start-up lines out of
    // this check.
    EXPECT_EQ(log.contains("----------ExitApp---"), true);
    EXPECT_EQ(log.errors().empty(), r.quits);
  }
}

TEST_F(WebViewBridgeTest, OpenLinkOpensTheStorePageOnlyForAPackageName) {
  struct Row {
    std::string sent;
    bool opens;
  };
  // Accepted names have dot-separated parts and may hold digits, underscores and capitals; "other"
  // fails for want of a dot. The last row uses plain letters and fails on length: 12 + 2100 = 2112
  // characters, above 2048 even before the store address is added.
  const std::vector<Row> rows = {
      {"com.example.other", true},
      {"org.games_2.Flyer", true},
      {"other", false},
      {"", false},
      {"com.example.other&referrer=x", false},
      {"com.example/../x", false},
      {"https://evil.example.com", false},
      {"javascript:alert(1)", false},
      {"-com.example.other", false},
      {"com.example.other\nFAKE LOG LINE", false},
      {"com.example." + std::string(2100, 'a'), false},  // the link would pass 2 KiB
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.sent.substr(0, 60));
    opened.clear();
    log.clear();
    activity->send("OpenLink", r.sent);
    frames(1);
    if (r.opens) {
      EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=" + r.sent});
      EXPECT_TRUE(log.contains("---------- OpenLink=" + r.sent));
    } else {
      EXPECT_TRUE(opened.empty());
      // The refusal must not copy the text after the line break into the log, where it would look
      // like an entry of its own.
      EXPECT_FALSE(log.contains("FAKE LOG LINE"));
      EXPECT_FALSE(log.errors().empty());
    }
  }
}

TEST_F(WebViewBridgeTest, OnADesktopThereIsNoExitPageAndTheBrowserViewIsGoneTheNextFrame) {
  // This replaces the world made in SetUp, and with it the recording activity, so the desktop's
  // own activity answers. The new ad manager needs its links set again; the URL opener from SetUp
  // still collects into opened.
  makeWorld(defaultOptions());
  spawnAdManager();
  ads().MgLink = "market://details?id=com.example.more";
  ads().ExitLink = "https://games.example.com/exit";
  EXPECT_EQ(web().exitLink(), "");  // treated as empty: the game's own exit panel serves
  ads().ShowMoreGames();
  // The market: link is turned into the store's web address with the same id, com.example.more,
  // which a desktop browser can open.
  EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.more"});
  EXPECT_TRUE(web().showWebView);
  frames(1);
  EXPECT_FALSE(web().showWebView);
}
