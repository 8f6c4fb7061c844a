// Level complete, the resume offer and level fail.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/frontend/LevelRecords.h"
#include "game/frontend/PlayerOptions.h"
#include "game/level/Levelcomplete.h"
#include "game/level/Watchvideotoresume.h"

using namespace game;
using testing_support::LevelFixture;

TEST(LevelEndRules, StarsByTheTimeLeft) {
  struct Case {
    float T, F;
    int stars;
  };
  // Of 120 s, under 60 used gives three stars, under 80 gives two, and from 80 on one. The pairs
  // 59/60 and 79/80 stand on both sides of those edges, and an exact half or two thirds already
  // earns the lower number.
  const Case cases[] = {{120, 59, 3}, {120, 60, 2}, {120, 79, 2}, {120, 80, 1}, {120, 119, 1}, {90, 0, 3}};
  for (const auto& c : cases) EXPECT_EQ(Levelcomplete::Starsfor(c.T, c.F), c.stars) << c.F;
}

TEST(LevelEndRules, RunTimeIsWholeMinutesAndSeconds) {
  // Parts of a second are dropped, so 125.7 is 2 x 60 + 5 and 59.99 does not become a minute. The
  // countdown in the level rounds up instead.
  EXPECT_EQ(Levelcomplete::Formattime(125.7f), "02:05");
  EXPECT_EQ(Levelcomplete::Formattime(59.99f), "00:59");
  EXPECT_EQ(Levelcomplete::Formattime(0), "00:00");
}

namespace {

class LevelEndTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    ASSERT_TRUE(loadLevel(1));
  }
  // Fetched through ui() on each call, so it follows the level just loaded.
  Levelcomplete& complete() { return *ui().Levelcompleteset->getComponent<Levelcomplete>(); }
  void crash() {
    // Waiting for the controls first puts the crash in normal flight; a crash during the intro has
    // a test of its own.
    untilControls();
    sensor().onTriggerEnter(colliderOf("Rock tower"));
  }
};

}  // namespace

TEST_F(LevelEndTest, CompletionPaysOnceOpensTheNextLevelAndShowsStars) {
  struct Case {
    int selected, unlocked, expectUnlocked;
  };
  // Replaying level 3 with five unlocked opens nothing, while finishing level 5, the newest, opens
  // level 6. Both pay.
  for (Case c : {Case{3, 5, 5}, Case{5, 5, 6}}) {
    ASSERT_TRUE(loadLevel(c.selected));
    store->setInt("Totallevelsunlocked", c.unlocked);
    store->setInt("Totalcashavailable", 1000);
    // Set after the load, because loading fills the score and time from the level's tables and
    // would overwrite them.
    UIcontrol::_Scoretoassign = 300;
    UIcontrol::_Timervalue = 120;
    UIcontrol::_Finishedtime = 70;
    // Making the panel active is what works out the stars, pays and stores; no finish line is
    // needed.
    ui().Levelcompleteset->setActive(true);
    EXPECT_EQ(store->getInt("Totallevelsunlocked"), c.expectUnlocked);
    EXPECT_EQ(store->getInt("Totalcashavailable"), 1300);
    EXPECT_TRUE(Menupage::Islevelcomplete);
    // 70 s is past half of 120 but short of 80, so two stars.
    EXPECT_EQ(complete().starcount, 2);
    EXPECT_EQ(complete()._Assigntime->text, "01:10");
    EXPECT_EQ(complete()._Assingscore->text, "300");
    EXPECT_TRUE(complete()._TotalStars[1]->activeSelf());
    EXPECT_FALSE(complete()._TotalStars[2]->activeSelf());
    // Shown again in the same attempt: nothing is paid twice.
    ui().Levelcompleteset->setActive(false);
    ui().Levelcompleteset->setActive(true);
    EXPECT_EQ(store->getInt("Totalcashavailable"), 1300);
    EXPECT_EQ(store->getInt("Totallevelsunlocked"), c.expectUnlocked);
  }
}

TEST_F(LevelEndTest, ACompletedLevelKeepsItsBestStarsAndTimeWhichOnlyImprove) {
  struct Run {
    float F;
    int stars, bestMs;  // the record after the run
  };
  // T = 120 s: 70 s earns 2 stars, 50 s 3, 100 s 1.
  for (Run r : {Run{70, 2, 70000}, Run{100, 2, 70000}, Run{50.25f, 3, 50250}, Run{60, 3, 50250}}) {
    SCOPED_TRACE(r.F);
    // A new load for each run: within one attempt the panel counts once, so the later runs would
    // otherwise store nothing.
    ASSERT_TRUE(loadLevel(4));
    UIcontrol::_Timervalue = 120;
    UIcontrol::_Finishedtime = r.F;
    ui().Levelcompleteset->setActive(true);
    // The 100 s run earns one star and is slower, so the record stays at 2 and 70000. The 50.25 s
    // run raises it to 3 and 50250, and the 60 s run changes neither.
    const LevelRecords::Record record = LevelRecords::read(4);
    EXPECT_EQ(record.stars, r.stars);
    EXPECT_EQ(record.bestTimeMs, r.bestMs);
  }
  // Level 3 was not played, so a record here would mean results stored under a wrong number.
  EXPECT_FALSE(LevelRecords::read(3).completed());
  EXPECT_FALSE(store->hasKey(LevelRecords::starsKey(4)));  // not among the progress keys
}

TEST_F(LevelEndTest, ALevelCompleteWhoseCommitFailsLeavesProgressAndRecordAsTheyWere) {
  ASSERT_TRUE(loadLevel(4));
  store->setInt("Totallevelsunlocked", 4);
  store->setInt("Totalcashavailable", 1000);
  // Refuses only writes to the options table. Coins and levels would be accepted by themselves, so
  // finding them unchanged shows that they go in one commit with the record.
  store->failWritesWhere([](const eng::StoreWrite& w) { return w.table.name == PlayerOptions::table().name; });
  UIcontrol::_Scoretoassign = 300;
  UIcontrol::_Timervalue = 120;
  UIcontrol::_Finishedtime = 50;
  ui().Levelcompleteset->setActive(true);
  EXPECT_EQ(store->getInt("Totallevelsunlocked"), 4);
  EXPECT_EQ(store->getInt("Totalcashavailable"), 1000);
  EXPECT_FALSE(LevelRecords::read(4).completed());
  EXPECT_TRUE(log.contains("refused"));
  EXPECT_TRUE(shown(ui().Levelcompleteset));  // the panel still shows the run
  EXPECT_EQ(complete().starcount, 3);
}

TEST_F(LevelEndTest, TheDoubleCoinsPopUpClosesBackToThePanel) {
  UIcontrol::_Scoretoassign = 300;
  UIcontrol::_Finishedtime = 70;
  ui().Levelcompleteset->setActive(true);
  tap("HUD/Level complete/Box/Double");
  ASSERT_TRUE(shown(complete().preLCScoreDoublePopup));
  // The leading space is part of the text the pop-up builds.
  EXPECT_EQ(complete().doubleCoinsTxt->text, " 300");
  EXPECT_EQ(complete().timee->text, "01:10");
  tap("HUD/Level complete/Double coins/Box/Close");
  EXPECT_FALSE(shown(complete().preLCScoreDoublePopup));
  tap("HUD/Level complete/Box/Home");  // the panel's buttons answer again
  EXPECT_EQ(world().activeSceneName(), "Menu");
}

TEST_F(LevelEndTest, StarsSpinWhetherShownOrNot) {
  UIcontrol::_Timervalue = 120;
  // 100 s of 120 is past the 80 s edge, so one star is shown and two stay hidden.
  UIcontrol::_Finishedtime = 100;
  ui().Levelcompleteset->setActive(true);
  seconds(0.5);
  EXPECT_TRUE(complete()._TotalStars[0]->activeSelf());
  EXPECT_FALSE(complete()._TotalStars[1]->activeSelf());
  for (auto& star : complete()._TotalStars)
    EXPECT_NEAR(eng::angleBetween(star->transform().localRotation(), eng::kIdentity), 0, 0.5f);
}

TEST_F(LevelEndTest, ACrashOffersAResumeThatRunsOutIntoLevelFail) {
  crash();
  // 1.9 s and then 2.1 s after the crash, on both sides of the two-second wait.
  seconds(1.9);
  EXPECT_FALSE(shown(ui()._watchvideoset));
  seconds(0.2);
  ASSERT_TRUE(shown(ui()._watchvideoset));
  EXPECT_EQ(offer()._Popuptext->text, "PLAYER CRASHED!");
  // The ring counts the whole seconds left: 5 as it opens, 1 in its last second.
  EXPECT_EQ(offer().countdownText->text, "5");
  // The offer opened about 2 s after the crash, so 1.3 s of its five are gone and 3.7 left shows
  // as 4.
  seconds(1.2);
  EXPECT_EQ(offer().countdownText->text, "4");
  // About 4.9 s into the offer: a tenth of a second is left, which still reads 1 while the ring is
  // almost empty.
  seconds(3.6);
  EXPECT_TRUE(shown(ui()._watchvideoset));
  EXPECT_LT(offer().Countdowntimerimg->fillAmount, 0.1f);
  EXPECT_EQ(offer().countdownText->text, "1");
  // Past the five seconds, the offer closes by itself and the fail panel takes its place.
  seconds(0.3);
  EXPECT_FALSE(shown(ui()._watchvideoset));
  EXPECT_TRUE(shown(ui().Levelfailset));
  EXPECT_TRUE(ui().Stoptimer);
}

TEST_F(LevelEndTest, ATimeOutWithinTwoSecondsOfACrashLeavesTheCrashOfferThatGivesTime) {
  crash();
  seconds(1);
  // The clock still runs after a crash, so it reaches zero one second into the crash's two-second
  // wait.
  ui().targetseconds = 0.01f;
  seconds(1.5);
  EXPECT_TRUE(shown(ui()._watchvideoset));
  EXPECT_FALSE(shown(ui().Levelfailset));
  EXPECT_EQ(offer()._Popuptext->text, "PLAYER CRASHED!");  // the crash had ended the attempt
  EXPECT_EQ(ui().text, "00:00");
  // 4.5 s after the crash: an ending scheduled by the time-out would have come at about 3 s, and
  // the offer's own five seconds are not over yet.
  seconds(2);
  EXPECT_TRUE(shown(ui()._watchvideoset));  // no second ending reopened or replaced it
  // With no time left, continuing gives the time-out's 60 s.
  offer().Resumenow();
  // The frame takes a little off the 60 s again, hence the tolerance.
  frames(1);
  EXPECT_NEAR(ui().targetseconds, 60, 0.05);
  EXPECT_FALSE(ui().Stoptimer);
}

TEST_F(LevelEndTest, ResumeAfterATimeOutGivesSixtySecondsAndTheClockRuns) {
  untilControls();
  ui().targetseconds = 0.01f;
  seconds(2.2);
  ASSERT_TRUE(shown(ui()._watchvideoset));
  EXPECT_EQ(offer()._Popuptext->text, "TIME UP!");
  offer().Resumenow();
  EXPECT_FALSE(shown(ui()._watchvideoset));
  EXPECT_FALSE(ui().Stoptimer);
  EXPECT_FALSE(ui().isTimerFinished);
  frames(1);
  EXPECT_NEAR(ui().targetseconds, 60, 0.05);
  // Slightly under 60 s is left after one frame, and rounding up still shows a full minute.
  EXPECT_EQ(ui().text, "01:00");
  seconds(2);
  EXPECT_NEAR(ui().targetseconds, 58, 0.05);
  EXPECT_FALSE(flyer().Isstop);
  // 1 is the flying state; the finish test below sees 0 once the parachute opens.
  EXPECT_EQ(flyer().Flycount, 1);
}

TEST_F(LevelEndTest, ResumeWithNoSavePointContinuesFromTheStartPoint) {
  untilControls();
  ASSERT_TRUE(ui().Hasstartpoint);
  // Copied before the crash, so the check does not depend on what the resume does to the field.
  eng::Vec3 start = ui().Startpos;
  crash();
  seconds(2.1);
  ASSERT_TRUE(shown(ui()._watchvideoset));
  offer().Resumenow();
  EXPECT_LT(eng::distance(flyer().transform().position(), start), 0.01f);
  EXPECT_FALSE(flyer().Isstop);
  EXPECT_FALSE(flyer().Iscrashed);
  // Two seconds of physics, going by the 25 steps to half a second noted in the next test: time
  // for the controls to return and the flyer to cover more than 10 units.
  physicsSteps(100);
  EXPECT_TRUE(shown(ui()._Controlset));
  EXPECT_GT(flyer().transform().position().z, start.z + 10);  // flying again
  // The left-control key still needs a real save point.
  UIcontrol::Savepos = eng::Vec3{0};
  log.clear();
  pressKey(eng::Key::LeftCtrl);
  EXPECT_FALSE(log.contains("Exists in reset functionality..."));
}

TEST_F(LevelEndTest, ACrashBeforeTheControlsComeEndsTheIntroAndAResumeFliesFromTheJump) {
  untilFlight();
  // Where flight begins; with no save point, this is where the resume has to put the flyer.
  const eng::Vec3 jump = flyer().transform().position();
  physicsSteps(25);  // half a second into flight: the intro's camera, no controls yet
  // Makes sure the crash really falls within the intro, or the rest would test an ordinary crash.
  ASSERT_TRUE(cam().Isintro);
  sensor().onTriggerEnter(colliderOf("Rock tower"));
  seconds(1.5);
  EXPECT_FALSE(cam().Isintro);  // the crash view watches the fall
  EXPECT_FALSE(shown(ui()._Controlset));  // and the fallen flyer gets no controls
  // 2.1 s after the crash in all, so the offer comes on the usual delay even though the intro was
  // cut short.
  seconds(0.6);
  ASSERT_TRUE(shown(ui()._watchvideoset));
  offer().Resumenow();
  EXPECT_LT(eng::distance(flyer().transform().position(), jump), 0.01f);
  physicsSteps(100);
  // The controls the crash held back have to appear now, though the intro that normally leads to
  // them was ended.
  EXPECT_TRUE(shown(ui()._Controlset));
  EXPECT_FALSE(flyer().Isstop);
  EXPECT_GT(flyer().transform().position().z, jump.z + 10);  // flying again
}

TEST_F(LevelEndTest, FinishWithATargetMissingFailsWithoutAnOffer) {
  untilControls();
  // Level 1 wants one ring, so this leaves 0; the stunt target is met, which makes the ring the
  // one thing missing.
  UIcontrol::Collectedcirclecount = UIcontrol::Targetcirclecount - 1;
  UIcontrol::Collectedstuntcount = UIcontrol::Targetstutncount;
  sensor().onTriggerEnter(colliderOf("Finish"));
  // The clock stops at the finish line itself, two seconds before the panel comes.
  EXPECT_TRUE(ui().Stoptimer);
  EXPECT_EQ(flyer().Flycount, 0);  // the parachute opens
  seconds(2.1);
  EXPECT_TRUE(shown(ui().Levelfailset));
  EXPECT_FALSE(shown(ui()._watchvideoset));
}

TEST_F(LevelEndTest, FinishWithEveryTargetCompletes) {
  untilControls();
  UIcontrol::Collectedcirclecount = UIcontrol::Targetcirclecount;
  UIcontrol::Collectedstuntcount = UIcontrol::Targetstutncount;
  sensor().onTriggerEnter(colliderOf("Finish"));
  seconds(2.1);
  EXPECT_TRUE(shown(ui().Levelcompleteset));
  // A kinematic body is no longer moved by forces or gravity, so the flyer stays put behind the
  // panel.
  EXPECT_TRUE(flyer().thisobj->isKinematic());
}

TEST_F(LevelEndTest, TheLevelFailPanelLeadsWithOneTapThatRestartsTheLevel) {
  UIcontrol::Savepos = {1, 2, 3};
  // A confirmed exit is the short way to the fail panel, as it skips the resume offer.
  ui().Exitclicked();
  seconds(2.1);
  ASSERT_TRUE(shown(ui().Levelfailset));
  // RESTART is the panel's first button and the largest.
  auto buttons = ui().Levelfailset->getComponentsInChildren<eng::Button>();
  ASSERT_FALSE(buttons.empty());
  EXPECT_EQ(buttons.front()->gameObject().name(), "Restart");
  auto area = [](eng::Button* b) {
    return b->gameObject().getComponent<eng::RectTransform>()->rect().size();
  };
  for (eng::Button* b : buttons) {
    if (b == buttons.front()) continue;
    // Compares areas and not widths, so a button that is wider but lower still counts as smaller.
    eng::Vec2 own = area(b), first = area(buttons.front());
    EXPECT_GT(first.x * first.y, own.x * own.y) << b->gameObject().name();
  }
  // Tapped through its path instead of calling its handler, so the button also has to be reachable
  // on the screen.
  tap(buttons.front()->gameObject().path());
  frames(1);
  EXPECT_EQ(world().activeSceneName(), "Testcourse");
  EXPECT_FALSE(shown(ui().Levelfailset));  // a fresh attempt
  // The ending that led to this panel belonged to the old attempt; the new one must start with
  // none waiting.
  EXPECT_FALSE(ui().Endingpending);
  EXPECT_EQ(UIcontrol::Savepos, eng::Vec3(0));
}
