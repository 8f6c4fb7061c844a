// The advert panel: it names the network, the kind and the unit, counts down in real time,
// shows its close button when allowed, sits above every scene canvas, and holds the game
// clock (not the time scale, no focus pause) while it shows; headless, the viewer setting
// watches, closes or clicks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/device/Device.h"
#include "engine/services/AdTestSupport.h"
#include "engine/services/SimulatedPlacementClient.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::WorldFixture;

namespace {

// Works through network 3's rewarded video, shortened to 4 seconds with a close button after 1, so
// the countdown and the outcomes can be checked within a few seconds.
class AdScreenTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Device::forceReachability(NetworkReachability::LocalNetwork);
    fresh();
  }
  void TearDown() override {
    WorldFixture::TearDown();
    Device::reset();
  }
  // Also called between cases. The owner and the settings belong to the old world and are made
  // again, and the last frame lets the instant load answer so the placement is ready to show.
  void fresh() {
    makeWorld(defaultOptions());
    adtest::makeInstant(ads());
    auto& video = ads().simulation().settings().network(3).rewardedVideo;
    video.advertLength = 4;
    video.closeAfter = 1;
    owner = &world().createObject("Result owner");
    results.clear();
    ads().placementBased().initialize("game");
    frames(1);
  }
  AdServices& ads() { return *world().system<AdServices>(); }
  void showVideo() {
    ads().placementBased().show(SimulatedPlacementClient::kRewardedPlacement,
                                ShowOptions{OwnedCallback<ShowResult>(*owner, [this](ShowResult r) {
                                  results.push_back(r);
                                  // Taken from the real clock, because the game clock stands still
                                  // while the panel is up.
                                  endedAt = world().time().realTime;
                                })});
  }
  // A missing element reads as "(none)", so a failed comparison names the text it wanted instead
  // of crashing on a null pointer.
  std::string text(const std::string& child) {
    GameObject* g = world().findByPath("Advert/" + child);
    Text* t = g ? g->getComponent<Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  // A button that does not exist and one that is inactive both count as not shown.
  bool closeShown() {
    GameObject* g = world().findByPath("Advert/Close button", true);
    return g && g->activeInHierarchy();
  }

  GameObject* owner = nullptr;
  std::vector<ShowResult> results;
  double endedAt = 0;
};

}  // namespace

TEST_F(AdScreenTest, ThePanelNamesTheAdvertCountsDownAndHoldsTheGameClockUntilClosed) {
  timeScale(0.5f);  // whatever the game set stays set
  showVideo();
  frames(1);
  ASSERT_TRUE(ads().simulation().screen().showing());
  EXPECT_EQ(text("Network"), SimulatedPlacementClient::kName);
  EXPECT_EQ(text("Kind"), "Rewarded video");
  EXPECT_EQ(text("Unit"), "placement rewardedVideo");
  EXPECT_EQ(text("Countdown"), "Reward in 4 s");
  // Taken once the panel is up; the 1.1 real seconds that follow must leave it unchanged.
  double gameTime = world().time().time;
  seconds(0.5);
  EXPECT_FALSE(closeShown()) << "the close button waits for its second";
  // The countdown rounds up: half a second in, about 3.5 seconds remain and it still says 4. At
  // 1.1 seconds about 2.9 remain and it says 3.
  EXPECT_EQ(text("Countdown"), "Reward in 4 s");
  seconds(0.6);
  EXPECT_TRUE(closeShown());
  EXPECT_EQ(text("Countdown"), "Reward in 3 s");
  EXPECT_EQ(world().time().time, gameTime);
  EXPECT_EQ(world().time().timeScale, 0.5f);
  EXPECT_FALSE(world().focusPaused());

  ASSERT_TRUE(adtest::tapPanel(world(), "Close button"));
  frames(1);
  // Closed a little over 1 second into a 4 second advert, so the result is Skipped, not Finished.
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
  EXPECT_EQ(world().findByPath("Advert"), nullptr);
  frames(30);
  EXPECT_GT(world().time().time, gameTime) << "the game clock runs again";
  EXPECT_EQ(world().time().timeScale, 0.5f);
}

TEST_F(AdScreenTest, ThePanelSitsAboveEverySceneCanvas) {
  spawn(R"({"objects":[{"name":"Scene canvas","components":[{"type":"Canvas","sortOrder":5000}],
    "children":[{"name":"Everything","components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
      {"type":"Image"},{"type":"Button"}]}]}]})");
  auto& ui = *world().system<UiSystem>();
  Vec2 middle{640, 360};
  // Shows first that the scene's full-size button does take a press at this point, so the later
  // hit proves the panel covers it.
  EXPECT_EQ(ui.raycast(middle)->name(), "Everything");
  showVideo();
  frames(1);
  GameObject* hit = ui.raycast(middle);
  ASSERT_NE(hit, nullptr);
  // The ray may meet any part of the panel, so the root's name is compared and not the hit
  // element's.
  EXPECT_EQ(hit->transform().root()->gameObject().name(), "Advert");
}

TEST_F(AdScreenTest, HeadlessTheViewerWatchesClosesOrClicksAsSet) {
  struct Case {
    const char* viewer;
    ShowResult result;
    double shownFor;  // seconds of real time
    bool clicked;
  };
  // The advert lasts 4 seconds, and the result depends on leaving before or after that: close:2 is
  // Skipped, close:6 stays up for 6 and is Finished. The 1 second wait of the close button does
  // not hold the viewer back, as close:0 shows. A click ends the advert by the same rule and is
  // logged as well.
  const Case cases[] = {
      {"watch", ShowResult::Finished, 4, false},   {"close:2", ShowResult::Skipped, 2, false},
      {"close:0", ShowResult::Skipped, 0, false},  {"close:6", ShowResult::Finished, 6, false},
      {"click:1", ShowResult::Skipped, 1, true},   {"click:5", ShowResult::Finished, 5, true},
  };
  for (const Case& c : cases) {
    fresh();
    // Comes after fresh(), whose makeInstant sets the viewer back to the player.
    ads().simulation().settings().headlessViewer = *AdViewer::parse(c.viewer);
    log.clear();
    showVideo();
    double shownAt = world().time().realTime;
    double gameAt = world().time().time;
    seconds(8);
    ASSERT_EQ(results.size(), 1u) << c.viewer;
    EXPECT_EQ(results[0], c.result) << c.viewer;
    // Up on the frame after the show, down on the frame its moment came; the result a frame later.
    EXPECT_NEAR(endedAt - shownAt, c.shownFor + 2.0 / 60, 1.5 / 60) << c.viewer;
    // The game clock loses exactly the time the advert was up: with close:2, 6 of the 8 seconds
    // pass in the game.
    EXPECT_NEAR(world().time().time - gameAt, 8 - c.shownFor, 1.5 / 60) << c.viewer;
    EXPECT_EQ(log.contains("clicked"), c.clicked) << c.viewer;
  }
}
