// The tutorial of levels 1 and 2 in the real level scenes: its course step by step, the keys
// and game pad that answer it like the touch controls, a freeze step put off while the flyer
// cannot answer it, and the levels it leaves alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/PointerEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/LevelFixture.h"
#include "game/autoplay/Autopilot.h"
#include "game/flight/Virtualjoystick.h"
#include "game/level/Helpscript.h"
#include "game/level/Watchvideotoresume.h"

using namespace game;
using testing_support::LevelFixture;

namespace {

using testing_support::kBoost;
using testing_support::kPause;
using testing_support::kStick;
using testing_support::kStunt;

class TutorialTest : public LevelFixture {
 protected:
  bool loadNamed(int level) { return loadLevel(level, ("Level" + std::to_string(level) + "_1").c_str()); }
  Helpscript& help() { return *Helpscript::obj; }
  Virtualjoystick& stick() { return *ui()._virtualjoystickobj; }
  float scale() { return world().time().timeScale; }
  bool frozen() { return scale() == 0; }
  bool prompt(int level, int index) { return help().Promptshown(level, index); }
  // No prompt of the level shows.
  bool quiet(int level) {
    for (int i = 0; i < 4; ++i)
      if (prompt(level, i)) return false;
    return true;
  }
  bool usable(size_t control) {
    auto* b = ui().Controls.at(control)->getComponent<eng::Button>();
    return b && b->isInteractable();
  }
  eng::Vec2 centre(size_t control) {
    auto c = ui().Controls.at(control)->getComponent<eng::RectTransform>()->screenCorners();
    return (c[0] + c[2]) * 0.5f;
  }
  // A finger pressed on the stick, moved right and lifted.
  void drag() {
    eng::Vec2 at = centre(kStick);
    input().injectPointer({eng::PointerPhase::Down, 0, at});
    frames(1);
    input().injectPointer({eng::PointerPhase::Move, 0, at + eng::Vec2{40, 0}});
    frames(1);
    input().injectPointer({eng::PointerPhase::Up, 0, at + eng::Vec2{40, 0}});
    frames(1);
  }
  // Runs on until the game time (scaled) reaches t seconds from the level's start, or until
  // the game freezes (a freeze due at t stops it at t exactly).
  void untilGameTime(double t) {
    while (world().time().time < t && !frozen()) frames(1);
  }
  // Level 1 frozen on the boost prompt, the stick answered by a drag.
  void untilBoostPrompt() {
    untilGameTime(8.05);
    ASSERT_TRUE(prompt(1, 0));
    drag();
    seconds(2.1);
    ASSERT_TRUE(prompt(1, 1));
  }
  void crash() { sensor().onTriggerEnter(colliderOf("Ground")); }
};

}  // namespace

TEST_F(TutorialTest, LevelOneTeachesStickBoostRingsAndRouteInTurn) {
  ASSERT_TRUE(loadNamed(1));
  ASSERT_TRUE(Helpscript::obj);
  EXPECT_EQ(help().Levelnumber, 1);
  EXPECT_TRUE(help().Level1set->activeSelf());
  EXPECT_TRUE(quiet(1));
  EXPECT_FALSE(usable(kPause));
  EXPECT_FALSE(usable(kBoost));
  EXPECT_FALSE(stick().enabled());

  untilGameTime(7.9);
  EXPECT_FALSE(frozen());
  EXPECT_TRUE(quiet(1));
  ASSERT_TRUE(shown(ui()._Controlset));
  tap(kBoost);  // greyed out: the booster stays off and nothing moves on
  EXPECT_FALSE(flyer().Isbooster);
  EXPECT_EQ(help().Helpcount, 0);

  untilGameTime(8.02);
  ASSERT_TRUE(frozen());
  EXPECT_NEAR(world().time().time, 8, 0.02);
  EXPECT_TRUE(prompt(1, 0));
  EXPECT_TRUE(stick().enabled());
  EXPECT_FALSE(usable(kPause));
  eng::Vec3 at = flyer().transform().position();
  seconds(5);  // nobody touches the stick: the game waits
  EXPECT_TRUE(frozen());
  EXPECT_TRUE(prompt(1, 0));
  EXPECT_EQ(flyer().transform().position(), at);
  tap(kPause);
  EXPECT_FALSE(shown(ui()._Pauseset));

  drag();
  EXPECT_EQ(help().Helpcount, 1);
  EXPECT_EQ(scale(), 1);
  EXPECT_TRUE(quiet(1));
  EXPECT_FALSE(usable(kBoost));
  seconds(1.9);
  EXPECT_FALSE(frozen());
  EXPECT_GT(flyer().transform().position().z, at.z + 10);  // flying again
  seconds(0.15);
  ASSERT_TRUE(frozen());
  EXPECT_TRUE(prompt(1, 1));
  EXPECT_TRUE(usable(kBoost));
  seconds(3);
  EXPECT_TRUE(frozen());

  tap(kBoost);
  EXPECT_EQ(help().Helpcount, 2);
  EXPECT_EQ(scale(), 1);
  EXPECT_TRUE(flyer().Isbooster);
  EXPECT_TRUE(quiet(1));
  const double boosted = world().time().time;
  untilGameTime(boosted + 1.95);
  EXPECT_TRUE(quiet(1));
  untilGameTime(boosted + 2.05);
  EXPECT_TRUE(prompt(1, 2));  // the rings
  untilGameTime(boosted + 3.95);
  EXPECT_TRUE(prompt(1, 2));
  untilGameTime(boosted + 4.05);
  EXPECT_TRUE(quiet(1));
  untilGameTime(boosted + 4.95);
  EXPECT_TRUE(quiet(1));
  untilGameTime(boosted + 5.05);
  EXPECT_TRUE(prompt(1, 3));  // the route
  untilGameTime(boosted + 6.95);
  EXPECT_TRUE(prompt(1, 3));
  untilGameTime(boosted + 7.05);
  EXPECT_TRUE(quiet(1));
  EXPECT_FALSE(frozen());
  EXPECT_FALSE(usable(kPause));  // off for the whole level
}

TEST_F(TutorialTest, KeysAndGamePadAnswerTheStickPromptAsADragDoes) {
  struct Case {
    const char* name;
    std::function<void(eng::InputSystem&)> press, release;
    bool answers;
  };
  const Case cases[] = {
      {"right arrow", [](eng::InputSystem& in) { in.injectKey(eng::Key::Right, true); },
       [](eng::InputSystem& in) { in.injectKey(eng::Key::Right, false); }, true},
      {"W key", [](eng::InputSystem& in) { in.injectKey(eng::Key::W, true); },
       [](eng::InputSystem& in) { in.injectKey(eng::Key::W, false); }, true},
      {"pad stick left", [](eng::InputSystem& in) { in.injectPadAxis("Horizontal", -0.8f); },
       [](eng::InputSystem& in) { in.injectPadAxis("Horizontal", 0); }, true},
      {"a stick resting off centre", [](eng::InputSystem& in) { in.injectAxisRaw("Vertical", 0.1f); },
       [](eng::InputSystem& in) { in.injectAxisRaw("Vertical", 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(loadNamed(1));
    untilGameTime(7);
    const float heading = flyer().Addrot.y;
    c.press(input());  // held before the stick comes on: it neither steers nor counts yet
    seconds(0.5);
    EXPECT_EQ(help().Helpcount, 0);
    EXPECT_EQ(flyer().Addrot.y, heading);
    c.release(input());
    seconds(0.5);
    untilGameTime(8.05);
    ASSERT_TRUE(frozen());
    c.press(input());
    seconds(0.5);  // the axes move on the unscaled clock while the game is frozen
    c.release(input());
    frames(1);
    EXPECT_EQ(help().Helpcount, c.answers ? 1 : 0);
    EXPECT_EQ(frozen(), !c.answers);
    EXPECT_EQ(prompt(1, 0), !c.answers);
  }
}

TEST_F(TutorialTest, TheBKeyIsTheBoostButtonOnlyWhileThatIsUsable) {
  ASSERT_TRUE(loadNamed(1));
  untilGameTime(7.5);
  pressKey(eng::Key::B);  // before the boost lesson the button is greyed: no boost
  EXPECT_FALSE(flyer().Isbooster);
  untilGameTime(8.05);
  pressKey(eng::Key::B);  // frozen on the stick prompt: still greyed
  EXPECT_TRUE(prompt(1, 0));
  EXPECT_EQ(help().Helpcount, 0);
  drag();
  seconds(1);
  pressKey(eng::Key::B);  // between the lessons: greyed
  EXPECT_FALSE(flyer().Isbooster);
  EXPECT_EQ(help().Helpcount, 1);
  seconds(1.1);
  ASSERT_TRUE(prompt(1, 1));
  pressKey(eng::Key::B);
  EXPECT_EQ(help().Helpcount, 2);
  EXPECT_FALSE(frozen());
  EXPECT_TRUE(flyer().Isbooster);
}

TEST_F(TutorialTest, LevelTwoShowsTheStuntRingAndFreezesAtTheFirstRing) {
  ASSERT_TRUE(loadNamed(2));
  EXPECT_TRUE(log.contains("Exists... 222"));
  ASSERT_TRUE(Helpscript::obj);
  EXPECT_EQ(help().Levelnumber, 2);
  EXPECT_TRUE(stick().enabled());
  EXPECT_TRUE(usable(kBoost));
  EXPECT_FALSE(usable(kPause));
  untilGameTime(6.95);
  EXPECT_TRUE(quiet(2));
  untilGameTime(7.05);
  EXPECT_TRUE(prompt(2, 0));
  EXPECT_FALSE(frozen());
  untilGameTime(10.95);
  EXPECT_TRUE(prompt(2, 0));
  untilGameTime(11.05);
  EXPECT_TRUE(quiet(2));
  EXPECT_FALSE(usable(kStunt));

  sensor().onTriggerEnter(colliderOf("Stunt ring 1"));
  EXPECT_EQ(help().Helpcount, 1);
  ASSERT_TRUE(frozen());
  EXPECT_TRUE(prompt(2, 1));
  EXPECT_TRUE(shown(ui().Stuntfillset));
  EXPECT_TRUE(usable(kStunt));
  seconds(3);
  EXPECT_TRUE(frozen());
  tap(kStunt);
  EXPECT_EQ(help().Helpcount, 2);
  EXPECT_FALSE(frozen());
  EXPECT_TRUE(quiet(2));
  EXPECT_EQ(UIcontrol::Collectedstuntcount, 1);
  EXPECT_TRUE(flyer().Isstuntnow);
}

TEST_F(TutorialTest, AFinishedTutorialIgnoresFurtherDragsBoostsAndStunts) {
  ASSERT_TRUE(loadNamed(1));
  untilBoostPrompt();
  tap(kBoost);
  seconds(8);
  ASSERT_TRUE(quiet(1));
  drag();
  seconds(4);
  flyer().Makeboosterfalse();
  tap(kBoost);
  EXPECT_TRUE(flyer().Isbooster);
  seconds(4);
  EXPECT_EQ(help().Helpcount, 2);
  EXPECT_FALSE(frozen());
  EXPECT_TRUE(quiet(1));

  ASSERT_TRUE(loadNamed(2));
  untilControls();
  sensor().onTriggerEnter(colliderOf("Stunt ring 1"));
  tap(kStunt);
  ASSERT_EQ(help().Helpcount, 2);
  seconds(4);
  sensor().onTriggerEnter(colliderOf("Stunt ring 1"));  // a second pass
  EXPECT_FALSE(frozen());
  EXPECT_FALSE(prompt(2, 1));
  tap(kStunt);
  EXPECT_EQ(UIcontrol::Collectedstuntcount, 2);
  EXPECT_FALSE(frozen());
  EXPECT_EQ(help().Helpcount, 2);
}

// A freeze step that finds the flyer unable to answer it (crashed, under the canopy, controls
// hidden) would hold the game for ever with nothing to press: it waits for flight instead.
TEST_F(TutorialTest, AFreezeStepWaitsUntilTheFlyerFliesWithItsControls) {
  struct Case {
    const char* name;
    std::function<void()> leaveFlight, backToFlight;
  };
  const Case cases[] = {
      {"crashed", [this] { crash(); },
       [this] {
         seconds(2.1);
         ASSERT_TRUE(shown(ui()._watchvideoset));
         offer().Resumenow();
       }},
      {"under the canopy", [this] { ui().Parachutenow(); }, [this] { ui().Parachutenow(); }},
      {"controls hidden", [this] { ui().Disablecontrols(); }, [this] { ui().Enablecontrols(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(loadNamed(1));
    untilGameTime(7.8);
    c.leaveFlight();
    untilGameTime(8.1);
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(prompt(1, 0));
    seconds(2.3);  // tried again every second, still not flying
    EXPECT_FALSE(frozen());
    EXPECT_TRUE(help().isInvoking("Enablejoystick"));
    c.backToFlight();
    ASSERT_TRUE(Helpscript::Flyingwithcontrols());
    EXPECT_FALSE(frozen());
    const double back = world().time().time;
    while (!frozen() && world().time().time < back + 1.1) frames(1);
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(prompt(1, 0));
    drag();  // and it is answered as ever
    EXPECT_FALSE(frozen());
    EXPECT_EQ(help().Helpcount, 1);
  }
}

TEST_F(TutorialTest, TheBoostStepWaitsOutACrashAndALevelEndNeverFreezes) {
  ASSERT_TRUE(loadNamed(1));
  untilGameTime(8.05);
  drag();
  seconds(1.5);
  crash();
  seconds(0.6);
  EXPECT_FALSE(frozen());
  EXPECT_FALSE(usable(kBoost));
  seconds(1.5);
  ASSERT_TRUE(shown(ui()._watchvideoset));
  offer().Resumenow();
  seconds(1.05);
  EXPECT_TRUE(frozen());
  EXPECT_TRUE(prompt(1, 1));
  EXPECT_TRUE(usable(kBoost));

  // The finish reached before the stick's lesson: the level-end panel comes, no freeze.
  ASSERT_TRUE(loadNamed(1));
  untilGameTime(7);
  sensor().onTriggerEnter(colliderOf("Finish"));
  seconds(6);
  EXPECT_FALSE(frozen());
  EXPECT_TRUE(quiet(1));
  EXPECT_TRUE(shown(ui().Levelfailset) || shown(ui().Levelcompleteset));
}

TEST_F(TutorialTest, TheStuntFreezeWaitsForFlightAndReopensAClosedStuntWindow) {
  ASSERT_TRUE(loadNamed(2));
  untilControls();
  ui().Parachutenow();
  sensor().onTriggerEnter(colliderOf("Stunt ring 1"));
  EXPECT_EQ(help().Helpcount, 1);
  EXPECT_FALSE(frozen());
  EXPECT_FALSE(usable(kStunt));
  seconds(4);  // the stunt window closes under the canopy
  EXPECT_FALSE(shown(ui().Stuntfillset));
  EXPECT_FALSE(frozen());
  ui().Parachutenow();
  seconds(1.05);
  ASSERT_TRUE(frozen());
  EXPECT_TRUE(prompt(2, 1));
  EXPECT_TRUE(shown(ui().Stuntfillset));
  EXPECT_TRUE(usable(kStunt));
  tap(kStunt);
  EXPECT_FALSE(frozen());
  EXPECT_EQ(help().Helpcount, 2);
}

TEST_F(TutorialTest, LeavingAFrozenLevelLeavesTheGameRunning) {
  ASSERT_TRUE(loadNamed(1));
  untilGameTime(8.05);
  ASSERT_TRUE(frozen());
  ASSERT_TRUE(world().loadSceneNow("Menu"));
  EXPECT_EQ(scale(), 1);
}

TEST_F(TutorialTest, LevelsWithoutATutorialAreUntouched) {
  for (int level : {3, 12}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(loadNamed(level));
    EXPECT_FALSE(Helpscript::obj);
    EXPECT_TRUE(usable(kPause));
    EXPECT_TRUE(usable(kBoost));
    EXPECT_TRUE(stick().enabled());
    untilGameTime(9);
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(shown(ui().Level1setobj));
    EXPECT_FALSE(shown(ui().Level2setobj));
    pressKey(eng::Key::B);
    EXPECT_TRUE(flyer().Isbooster);
    drag();
    EXPECT_FALSE(frozen());
    world().setFocusPaused(true);  // losing focus in flight pauses as the button does
    EXPECT_TRUE(shown(ui()._Pauseset));
    world().setFocusPaused(false);
  }
}

TEST_F(TutorialTest, LosingFocusDuringTheTutorialLevelsOpensNoPausePanel) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(loadNamed(level));
    untilControls();
    ASSERT_FALSE(frozen());
    world().setFocusPaused(true);
    EXPECT_FALSE(shown(ui()._Pauseset));
    world().setFocusPaused(false);
    EXPECT_FALSE(shown(ui()._Pauseset));
    EXPECT_EQ(scale(), 1);
  }
}

TEST_F(TutorialTest, ALevelNumberWithoutPromptsIsReportedAndChangesNothing) {
  ASSERT_TRUE(loadNamed(3));
  spawn(R"({"objects": [{"name": "Tutorial", "components": [{"type": "Helpscript", "Levelnumber": 3}]}]})");
  frames(1);
  EXPECT_FALSE(log.errors().empty());
  EXPECT_TRUE(usable(kPause));
  untilControls();
  sensor().onTriggerEnter(colliderOf("Stunt ring 1"));
  EXPECT_TRUE(usable(kStunt));
  EXPECT_FALSE(frozen());
}

TEST_F(TutorialTest, TheAutopilotAnswersEveryPromptLikeAPlayer) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(loadNamed(level));
    world().createObject("Autopilot").addComponent<game::Autopilot>();
    int frozenFrames = 0;
    while (help().Helpcount < 2 && world().time().realTime < 60) {
      frames(1);
      if (frozen()) ++frozenFrames;
    }
    EXPECT_EQ(help().Helpcount, 2);
    EXPECT_GT(frozenFrames, 0);       // it did wait on a prompt
    EXPECT_LT(frozenFrames, 2 * 10);  // and answered each within a few frames
    EXPECT_FALSE(frozen());
  }
}
