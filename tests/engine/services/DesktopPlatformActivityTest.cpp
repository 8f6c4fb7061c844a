// The platform activity on a desktop: toasts in a queue on the real clock, the share panel
// with its copy and sharer buttons and the back key, pages opened in the browser through the
// link policy with the view reported hidden on a later frame, and calls it does not offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/services/DesktopPlatformActivity.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::WorldFixture;

namespace {

// Addresses go to a recording opener, so no browser starts and a test can compare exactly what
// would have been opened. Calls enter through callStatic by name, as the game makes them, and the
// effects are read from the desktop activity.
class DesktopPlatformActivityTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Device::reset();
    Clipboard::reset();
    // Installed after the reset above so that the reset cannot undo it. The lambda holds this
    // fixture's address, so TearDown resets Device before the fixture is gone.
    Device::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    frames(1);
  }
  void TearDown() override {
    WorldFixture::TearDown();
    Device::reset();
    Clipboard::reset();
  }
  PlatformServices& platform() { return *world().system<PlatformServices>(); }
  DesktopPlatformActivity& desktop() { return *platform().desktop(); }
  InputSystem& input() { return *world().system<InputSystem>(); }
  // What the queue says is showing, whereas toastDrawn() looks at the scene object. The tests
  // compare the two to catch a toast that is queued but not drawn, or drawn after its end.
  std::string toast() { return desktop().toasts().showing().value_or("(none)"); }
  bool toastDrawn() {
    GameObject* box = world().findByPath("Toasts/Toast", true);
    return box && box->activeInHierarchy();
  }
  // Press and release go in separate frames, so the button sees a whole click at its centre.
  void tap(const std::string& path) {
    auto c = object(path).getComponent<RectTransform>()->screenCorners();
    Vec2 mid = (c[0] + c[2]) * 0.5f;
    input().injectPointer({PointerPhase::Down, -1, mid});
    frames(1);
    input().injectPointer({PointerPhase::Up, -1, mid});
    frames(1);
  }
  // The release is injected but no frame runs after it, so a test can still ask whether this
  // frame's press was taken.
  void pressBack() {
    input().injectKey(Key::Escape, true);
    frames(1);
    input().injectKey(Key::Escape, false);
  }
  std::string caption(const std::string& button) {
    return object("Share panel/Card/" + button + "/Caption").getComponent<Text>()->text;
  }
  std::vector<std::string> opened;
};

}  // namespace

TEST_F(DesktopPlatformActivityTest, ToastsShowTwoSecondsOfRealTimeEachInTurnEvenWhilePaused) {
  timeScale(0);
  for (const char* t : {"Video not ready", "Video not ready", "One", "Two", "Three", "Four", "One"})
    platform().callStatic("ShowToastMessage", {t});
  // The repeat of the showing toast is dropped, and so is every toast past three waiting.
  EXPECT_EQ(toast(), "Video not ready");
  EXPECT_TRUE(toastDrawn());
  // Of the seven calls one shows, the repeat is dropped and three wait. The last "One" is turned
  // away because the queue is full, not for being a repeat, as its log line says.
  EXPECT_EQ(desktop().toasts().waiting(), (std::deque<std::string>{"One", "Two", "Three"}));
  EXPECT_TRUE(log.contains("toast: \"Video not ready\" dropped: the same toast is showing"));
  EXPECT_TRUE(log.contains("toast: \"Four\" dropped: 3 toasts are waiting"));
  EXPECT_TRUE(log.contains("toast: \"One\" dropped: 3 toasts are waiting"));
  EXPECT_EQ(object("Toasts").getComponent<Canvas>()->sortOrder, OverlayOrder::kToasts);
  EXPECT_EQ(object("Toasts/Toast/Text").getComponent<Text>()->text, "Video not ready");

  const double dt = 0.1;
  struct Step {
    double at;  // real seconds since the first toast
    const char* showing;
  };
  // Toasts change at 2, 4, 6 and 8 seconds, and the checks at 1.9, 3.9 and 7.9 show that the
  // earlier one is still up just before.
  const Step steps[] = {{1.9, "Video not ready"}, {2.0, "One"}, {3.9, "One"}, {4.0, "Two"},
                        {6.0, "Three"}, {7.9, "Three"}, {8.0, "(none)"}};
  double now = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    // The steps hold absolute times, so only the difference from the last one is run.
    seconds(s.at - now, dt);
    now = s.at;
    EXPECT_EQ(toast(), s.showing);
    EXPECT_EQ(toastDrawn(), std::string(s.showing) != "(none)");
  }
  platform().callStatic("ShowToastMessage", {"Video not ready"});  // shown again once gone
  EXPECT_EQ(toast(), "Video not ready");
}

TEST_F(DesktopPlatformActivityTest, AToastKeepsItsTwoSecondsWhateverTheFrameLength) {
  // With frames of 0.3 seconds, A's end at 2.0 is noticed at 2.1 and B's at 4.0 is noticed at 4.2,
  // both less than one frame late. The small allowance in the lower bounds is for rounding in the
  // summed frame times.
  for (double dt : {1.0 / 60, 0.3, 0.07}) {
    SCOPED_TRACE(dt);
    makeWorld(defaultOptions());
    frames(1);
    platform().callStatic("ShowToastMessage", {"A"});
    platform().callStatic("ShowToastMessage", {"B"});
    double start = world().time().realTime;
    while (toast() == "A") frames(1, dt);
    EXPECT_GE(world().time().realTime - start, 2.0 - 1e-6);
    EXPECT_LT(world().time().realTime - start, 2.0 + dt);
    while (toast() == "B") frames(1, dt);
    // B's two seconds began where A's ended, not at the frame that noticed.
    EXPECT_GE(world().time().realTime - start, 4.0 - 1e-6);
    EXPECT_LT(world().time().realTime - start, 4.0 + dt);
  }
}

TEST_F(DesktopPlatformActivityTest, TheSharePanelCopiesTheLinkAndOpensTheSharerWithTheLinkEncoded) {
  // The link carries ?, = and & on purpose: left unencoded, the & would end the sharer's u
  // parameter and drop the language from the shared link.
  const std::string link = "https://example.org/wingsuit?ref=share&lang=en";
  ASSERT_TRUE(platform().callStatic("FBShare", {link}));
  ASSERT_TRUE(desktop().sharePanel().showing());
  EXPECT_EQ(object("Share panel").getComponent<Canvas>()->sortOrder, OverlayOrder::kSharePanel);
  EXPECT_EQ(object("Share panel/Card/Link").getComponent<Text>()->text, link);
  // While the panel is up it holds the page keys, and it must let go of them on closing or the
  // pages beneath would stay without them.
  EXPECT_TRUE(input().pageKeysHeld());

  tap("Share panel/Card/Copy button");
  EXPECT_EQ(Clipboard::text(), link);
  EXPECT_EQ(caption("Copy button"), SharePanel::kCopiedCaption);
  // Copying opens nothing and leaves the panel up, which the next tap relies on.
  EXPECT_TRUE(opened.empty());

  tap("Share panel/Card/Share button");
  EXPECT_EQ(opened, std::vector<std::string>{
                        "https://www.facebook.com/sharer/sharer.php?u="
                        "https%3A%2F%2Fexample.org%2Fwingsuit%3Fref%3Dshare%26lang%3Den"});
  EXPECT_FALSE(desktop().sharePanel().showing());
  EXPECT_FALSE(input().pageKeysHeld());
  // The panel stops showing at once, but its object is looked for only after another frame has
  // run.
  frames(1);
  EXPECT_EQ(world().findByPath("Share panel"), nullptr);
}

TEST_F(DesktopPlatformActivityTest, TheSharePanelClosesWithItsCloseButtonOrTheBackKeyWhichItTakes) {
  desktop().setShareLink("https://example.org/game");
  // Both ways of closing run in the same world, so the second round also shows that a closed panel
  // can open again.
  for (bool byBack : {false, true}) {
    SCOPED_TRACE(byBack ? "back key" : "close button");
    ASSERT_TRUE(platform().callStatic("shareIt", {"2"}));  // no link of its own: the share link
    frames(1);
    EXPECT_EQ(desktop().sharePanel().link(), "https://example.org/game");
    if (byBack) {
      pressBack();
      // Must be read before another frame runs, since it speaks of the press in the current one.
      EXPECT_TRUE(input().backPressTaken());  // nobody else acts on this press
    } else {
      tap("Share panel/Card/Close button");
    }
    EXPECT_FALSE(desktop().sharePanel().showing());
    EXPECT_FALSE(input().pageKeysHeld());
    frames(1);
  }
  // Closing in either way is a plain cancel: nothing is opened or copied.
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(Clipboard::text().empty());
}

TEST_F(DesktopPlatformActivityTest, ALinkThePolicyRefusesIsNeitherSharedNorOpened) {
  // A script instead of a page, an empty link, and an address with a user name in front of the
  // host.
  for (const char* link : {"javascript:alert(1)", "", "https://user@example.com/"}) {
    SCOPED_TRACE(link);
    // Cleared for each link, so the count of two errors belongs to this link alone.
    log.clear();
    EXPECT_FALSE(platform().callStatic("FBShare", {link}));
    EXPECT_FALSE(desktop().sharePanel().showing());
    EXPECT_EQ(log.errors().size(), 2u);  // the refusal and the failed call
    platform().callStatic("showMoreGamesView", {link, "com.example.wingsuit"});
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(input().pageKeysHeld());
}

TEST_F(DesktopPlatformActivityTest, PagesOpenInTheBrowserAndTheViewIsReportedHiddenOnTheNextFrame) {
  // The market: address means nothing to a desktop browser, so the store's web page for the same
  // id is opened instead.
  platform().callStatic("showMoreGamesView", {"market://details?id=com.example.more", "com.example.wingsuit"});
  EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.more"});
  // The hidden report is queued during the call and sent on the next frame. This world has no
  // object to receive it, so the "no receiver" line is the proof that it went out.
  EXPECT_EQ(platform().pendingMessages(), 1u);
  frames(1);
  EXPECT_EQ(platform().pendingMessages(), 0u);
  EXPECT_TRUE(log.contains("platform: \"unityhideWebView\" has no receiver"));

  // No exit page here: asked for one anyway, it opens nothing and reports the view hidden.
  EXPECT_FALSE(desktop().offersExitPage());
  opened.clear();
  // Without this the line from the first page would satisfy the check for the second.
  log.clear();
  EXPECT_TRUE(platform().callStatic("showExitView", {"https://example.com/exit", "com.example.wingsuit"}));
  EXPECT_TRUE(opened.empty());
  frames(1);
  EXPECT_TRUE(log.contains("platform: \"unityhideWebView\" has no receiver"));
  // These calls are accepted and return true although they open nothing, so a game that makes them
  // gets no error.
  for (const char* quiet : {"SetToastObj", "hideWebView"}) EXPECT_TRUE(platform().callStatic(quiet, {}));
  for (const char* preload : {"LoadDummyExitView", "LoadDummyMoreGamesView"})
    EXPECT_TRUE(platform().callStatic(preload, {"https://example.com/"}));
  EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopPlatformActivityTest, UnknownCallsAndWrongArgumentCountsFailWithALogLine) {
  EXPECT_FALSE(platform().callStatic("openCamera", {}));
  EXPECT_FALSE(platform().callStatic("ShowToastMessage", {}));
  EXPECT_FALSE(platform().callStatic("showMoreGamesView", {"https://example.com/"}));
  // An unknown name, a toast without its text and a page call with one of its two arguments: three
  // failures with two lines each.
  EXPECT_EQ(log.errors().size(), 6u);  // the activity's reason and the failed call, each
  EXPECT_FALSE(desktop().toasts().showing());
  EXPECT_TRUE(opened.empty());
}
