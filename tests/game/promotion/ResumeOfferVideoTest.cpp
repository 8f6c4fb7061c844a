// The resume offer's watch-video button in a level, with the promotion services present: one
// press asks for one video, the countdown goes on meanwhile, and the button is fresh each time
// the offer opens.
#include <gtest/gtest.h>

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
