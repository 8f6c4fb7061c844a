// The resume offer's watch-video button in a level, with the promotion services present: one
// press asks for one video, the countdown goes on meanwhile, and the button is fresh each time
// the offer opens.
#include <gtest/gtest.h>

#include "engine/services/AdScreen.h"
#include "engine/services/AdViewer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Watchvideotoresume.h"
#include "game/promotion/LevelPromotionFixture.h"

using testing_support::LevelPromotionFixture;

namespace {

const char* kWatchButton = "HUD/Resume offer/Box/Watch video";

class ResumeOfferVideoTest : public LevelPromotionFixture {
 protected:
  void SetUp() override {
    LevelPromotionFixture::SetUp();
    loadWithPromotion();
  }
  game::Watchvideotoresume& offer() { return *ui()._watchvideoset->getComponent<game::Watchvideotoresume>(); }
  eng::Button& button() { return *object(kWatchButton).getComponent<eng::Button>(); }
  void crashIntoTheOffer() {
    untilControls();
    sensor().onTriggerEnter(colliderOf("Rock tower"));
    seconds(2.1);
    ASSERT_TRUE(shown(ui()._watchvideoset));
  }
  void tapWatch() { tap(kWatchButton); }
  int requests() const { return count("------------ ShowRewardVideoWithCallback Ad"); }
  bool advertShowing() { return world().findByPath("Advert", false) != nullptr; }
};

// Network 1 has a video of 2 s whose close button shows after 0.5 s; it pays when watched to
// its end. The viewer watches it, or closes it at `closeAt` seconds.
LevelPromotionFixture::NetworkSetup videoOnNetworkOne(eng::AdViewer viewer) {
  return [viewer](eng::SimulatedAdSettings& s) {
    auto& v = s.network(1).rewardedVideo;
    v.fillRate = 1;
    v.latencyMin = v.latencyMax = 0;
    v.showFailureRate = 0;
    v.advertLength = 2;
    v.closeAfter = 0.5f;
    v.payout = eng::AdPayout::BeforeClose;
    s.headlessViewer = viewer;
  };
}

const eng::AdViewer kWatch{eng::AdViewer::Action::Watch, 0};
const eng::AdViewer kCloseEarly{eng::AdViewer::Action::Close, 0.6f};

class ResumeOfferWithVideoTest : public ResumeOfferVideoTest {
 protected:
  void SetUp() override { LevelPromotionFixture::SetUp(); }
  void startWith(eng::AdViewer viewer) {
    loadWithPromotion(1, nlohmann::json::object(), videoOnNetworkOne(viewer));
    crashIntoTheOffer();
    tapWatch();
    frames(2);  // the advert opens on a later frame
    ASSERT_TRUE(advertShowing());
  }
};

}  // namespace

TEST_F(ResumeOfferVideoTest, APressAsksOnceAndAVideoThatCannotShowLetsTheCountdownRunOut) {
  crashIntoTheOffer();
  ASSERT_EQ(offer()._Watchvideobtn.get(), &button());
  EXPECT_TRUE(button().interactable);
  tapWatch();
  EXPECT_EQ(requests(), 1);
  EXPECT_FALSE(button().interactable);  // until the result
  const float left = offer().Timervalue;
  frames(1);  // no network has a video: the answer is false
  EXPECT_TRUE(button().interactable);
  EXPECT_TRUE(shown(ui()._watchvideoset));
  EXPECT_LT(offer().Timervalue, left);  // the countdown never stopped
  seconds(5);
  EXPECT_FALSE(shown(ui()._watchvideoset));
  EXPECT_TRUE(shown(ui().Levelfailset));
  EXPECT_EQ(requests(), 1);
}

TEST_F(ResumeOfferVideoTest, TheButtonIsUnusableUntilTheResultAndFreshWhenTheOfferOpensAgain) {
  crashIntoTheOffer();
  auto c = object(kWatchButton).getComponent<eng::RectTransform>()->screenCorners();
  eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
  // Two fingers press and lift within one frame: one request.
  input().injectPointer({eng::PointerPhase::Down, 0, mid});
  input().injectPointer({eng::PointerPhase::Up, 0, mid});
  input().injectPointer({eng::PointerPhase::Down, 1, mid});
  input().injectPointer({eng::PointerPhase::Up, 1, mid});
  frames(1);
  EXPECT_EQ(requests(), 1);
  EXPECT_FALSE(button().interactable);
  offer().gameObject().setActive(false);  // the offer closes and opens again before the result
  offer().gameObject().setActive(true);
  EXPECT_TRUE(button().interactable);
  EXPECT_FLOAT_EQ(offer().Timervalue, 5);
  frames(1);  // the earlier opening's answer arrives and changes nothing here
  EXPECT_TRUE(button().interactable);
  tapWatch();
  EXPECT_EQ(requests(), 2);
  EXPECT_FALSE(button().interactable);
}

TEST_F(ResumeOfferWithVideoTest, AWatchedVideoResumesAndAClosedOneLetsTheCountdownGoOn) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    log.clear();
    startWith(watched ? kWatch : kCloseEarly);
    EXPECT_FALSE(button().interactable);
    const float left = offer().Timervalue;
    seconds(0.4);
    EXPECT_FLOAT_EQ(offer().Timervalue, left);  // the advert holds the game clock
    seconds(2.5);
    ASSERT_FALSE(advertShowing());
    EXPECT_EQ(count(watched ? "VideoWatchedSuccessfully isRewarded=True" : "VideoWatchedSuccessfully isRewarded=False"), 1);
    if (watched) {
      EXPECT_FALSE(shown(ui()._watchvideoset));
      EXPECT_FALSE(flyer().Iscrashed);
      seconds(6);
      EXPECT_FALSE(shown(ui().Levelfailset));
    } else {
      EXPECT_TRUE(shown(ui()._watchvideoset));
      EXPECT_TRUE(button().interactable);
      seconds(left + 0.1);
      EXPECT_FALSE(shown(ui()._watchvideoset));
      EXPECT_TRUE(shown(ui().Levelfailset));
    }
    EXPECT_EQ(requests(), 1);
  }
}

TEST_F(ResumeOfferWithVideoTest, ASuccessAfterTheOfferRanOutLeavesTheLevelFailed) {
  startWith(kWatch);
  offer().ShowLevelfailset();  // the countdown's end, reached while the video plays
  seconds(3);
  ASSERT_FALSE(advertShowing());
  EXPECT_EQ(count("VideoWatchedSuccessfully isRewarded=True"), 1);
  EXPECT_FALSE(shown(ui()._watchvideoset));
  EXPECT_TRUE(shown(ui().Levelfailset));
  EXPECT_TRUE(flyer().Iscrashed);
}

TEST_F(ResumeOfferWithVideoTest, ARestartedLevelDropsTheOldOffersResult) {
  startWith(kWatch);
  ui().Resetlevl();  // the level loads again under the advert
  frames(2);
  ASSERT_TRUE(advertShowing());
  seconds(3);
  EXPECT_EQ(count("VideoWatchedSuccessfully isRewarded=True"), 1);
  EXPECT_EQ(count("the video's caller is gone: its result is dropped"), 1);
  EXPECT_FALSE(shown(ui()._watchvideoset));
  EXPECT_FALSE(shown(ui().Levelfailset));
}
