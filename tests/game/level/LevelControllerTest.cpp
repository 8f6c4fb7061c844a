// The level controller and HUD on the test course.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "app/LevelLaunch.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/LevelFixture.h"

using namespace game;
using testing_support::LevelFixture;

namespace {

class LevelControllerTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use ui() and
    // flyer() without checking the load again.
    ASSERT_TRUE(loadLevel(1));
  }
  std::string textOf(const eng::Ref<eng::Text>& t) { return t ? t->text : "<none>"; }
};

}  // namespace

TEST_F(LevelControllerTest, StartsFromTheTablesOfTheChosenLevel) {
  UIcontrol& c = ui();
  EXPECT_EQ(c.Levelnumber, 1);
  // The tables start at index 0 for level 1, so level n reads entry n - 1.
  EXPECT_EQ(UIcontrol::Targetcirclecount, c.Assigncirclecount[0]);
  EXPECT_EQ(UIcontrol::Targetstutncount, c.Assignstuntcount[0]);
  EXPECT_EQ(UIcontrol::_Scoretoassign, c.Assignscorevalues[0]);
  EXPECT_FLOAT_EQ(UIcontrol::_Timervalue, static_cast<float>(c.Assigntimervalues[0]));
  EXPECT_EQ(textOf(c.Showcheckpointtarget), "0/" + std::to_string(c.Assigncirclecount[0]));
  EXPECT_EQ(textOf(c.Assigntargetcheckpoints), "RINGS : " + std::to_string(c.Assigncirclecount[0]));
  EXPECT_EQ(textOf(c.Assigntargetstuts), "STUNTS : " + std::to_string(c.Assignstuntcount[0]));
  EXPECT_FALSE(shown(c._Targetboard));
  // The board comes up ten seconds after the load and stays for two; the extra 0.05 s on each wait
  // steps past the edge.
  seconds(10.05);
  EXPECT_TRUE(shown(c._Targetboard));
  seconds(2.05);
  EXPECT_FALSE(shown(c._Targetboard));
}

TEST_F(LevelControllerTest, ALaterLevelReadsItsOwnEntries) {
  ASSERT_TRUE(loadLevel(7));
  EXPECT_EQ(ui().Levelnumber, 7);
  // Level 7 reads entry 6. SetUp had loaded level 1, so values left from that load would show
  // here.
  EXPECT_EQ(UIcontrol::Targetcirclecount, ui().Assigncirclecount[6]);
  EXPECT_EQ(flyer().Speed, 10000);  // only levels 1 and 2 cruise slower
}

TEST_F(LevelControllerTest, TimerTextRoundsTheRemainingTimeUp) {
  struct Case {
    float remaining;
    const char* shown;
  };
  // Part of a second counts as a whole one: 75.2 becomes 76, shown as 01:16, and 0.4 shows 00:01,
  // so 00:00 is kept for time that has run out. The whole values 59 and 600 must not be pushed up
  // by one.
  const Case cases[] = {{75.2f, "01:16"}, {0.4f, "00:01"}, {59.0f, "00:59"}, {600.0f, "10:00"}};
  for (const auto& c : cases) {
    ui().Stoptimer = false;
    // The frame run next takes its own length off before the text is made, so adding that length
    // first leaves c.remaining to be shown.
    ui().targetseconds = c.remaining + static_cast<float>(kFrame);
    frames(1);
    EXPECT_EQ(ui().text, c.shown) << c.remaining;
  }
}

TEST_F(LevelControllerTest, TimeRunningOutShowsZeroStopsAndOffersAResume) {
  ui().targetseconds = 0.01f;
  frames(1);
  EXPECT_EQ(ui().text, "00:00");
  EXPECT_TRUE(ui().Stoptimer);
  EXPECT_TRUE(ui().isTimerFinished);
  EXPECT_TRUE(log.contains("Stoptimer"));
  // The ending is shown two seconds after the clock stops, and a time-out leads to the resume
  // offer before any fail panel.
  seconds(2.1);
  EXPECT_TRUE(shown(ui()._watchvideoset));
  EXPECT_FALSE(shown(ui().Levelfailset));
}

TEST_F(LevelControllerTest, ALongFrameThatJumpsPastZeroStillEndsTheLevel) {
  ui().targetseconds = 0.2f;
  // One 0.3 s frame takes 0.2 down to -0.1 without passing through 0, so a test for exactly zero
  // would miss the end. The text must not show the negative rest.
  frames(1, 0.3);
  EXPECT_TRUE(ui().isTimerFinished);
  EXPECT_EQ(ui().text, "00:00");
}

TEST_F(LevelControllerTest, PauseFreezesTheTimerAndTheCountedTime) {
  seconds(1);
  ui().Pausenow();
  // Copies taken right after the pause, since both the text and the static counter are compared
  // once time has passed.
  std::string before = ui().text;
  float counted = UIcontrol::_Finishedtime;
  seconds(3);
  EXPECT_EQ(ui().text, before);
  EXPECT_FLOAT_EQ(UIcontrol::_Finishedtime, counted);
  EXPECT_TRUE(shown(ui()._Pauseset));
  EXPECT_FALSE(shown(ui()._Controlset));
  ui().Resumenow();
  seconds(1);
  // A full second was counted after resuming; asking for 0.9 leaves room for frame rounding.
  EXPECT_GT(UIcontrol::_Finishedtime, counted + 0.9f);
  EXPECT_EQ(world().time().timeScale, 1);
}

TEST_F(LevelControllerTest, CountersStopAtTheirTargetShowItMetAndHideWithNoTarget) {
  // Level 1 wants one ring and no stunt; the test course places two rings.
  UIcontrol& c = ui();
  // The expected texts below depend on these two targets, so the test stops here if the tables
  // change.
  ASSERT_EQ(UIcontrol::Targetcirclecount, 1);
  ASSERT_EQ(UIcontrol::Targetstutncount, 0);
  // The colour of a target not yet met, kept so that the met ring counter can be compared with it
  // and level 3's stunt counter can be seen to start with it.
  const eng::Color white = c.Showcheckpointtarget->color;
  // With a target of zero both the counter in the HUD and the line on the target board are hidden.
  EXPECT_FALSE(c.Controls[testing_support::kStuntCounter]->activeSelf());
  EXPECT_FALSE(c.Assigntargetstuts->gameObject().activeSelf());
  EXPECT_TRUE(c.Controls[testing_support::kCheckpointCounter]->activeSelf());
  untilControls();
  // Calls the sensor's trigger directly, so the result does not depend on steering the flyer
  // through the ring.
  sensor().onTriggerEnter(colliderOf("Checkpoint 1"));
  EXPECT_EQ(textOf(c.Showcheckpointtarget), "1/1 \u2713");
  EXPECT_NE(c.Showcheckpointtarget->color, white);
  sensor().onTriggerEnter(colliderOf("Checkpoint 2"));  // a spare ring
  EXPECT_EQ(textOf(c.Showcheckpointtarget), "1/1 \u2713");
  // The text stops at the target, but the count behind it goes on to 2.
  EXPECT_EQ(UIcontrol::Collectedcirclecount, 2);

  // Level 3 wants a stunt: its counter shows and fills like the ring counter.
  ASSERT_TRUE(loadLevel(3));
  ASSERT_GT(UIcontrol::Targetstutncount, 0);
  EXPECT_TRUE(ui().Controls[testing_support::kStuntCounter]->activeSelf());
  EXPECT_TRUE(ui().Assigntargetstuts->gameObject().activeSelf());
  EXPECT_EQ(textOf(ui().Showstunttarget), "0/" + std::to_string(UIcontrol::Targetstutncount));
  EXPECT_EQ(ui().Showstunttarget->color, white);
}

TEST_F(LevelControllerTest, TheTargetBoardLeavesTheMiddleAndGoesWithAPause) {
  untilControls();
  // Waiting for the controls has already used some of the ten seconds, so only the rest up to
  // 10.05 s on the world clock is waited for.
  seconds(10.05 - world().time().time);
  ASSERT_TRUE(ui()._Targetboard->activeInHierarchy());
  auto* ui2d = world().system<eng::UiSystem>();
  // Brings the layout up to date, since the corners are measured without another frame in between.
  ui2d->updateLayout();
  // Clear of the screen's middle, where the flyer and the course ahead are.
  const auto& screen = world().screen();
  eng::Vec2 middle{screen.width * 0.5f, screen.height * 0.5f};
  auto corners = ui()._Targetboard->getComponent<eng::RectTransform>()->screenCorners();
  // The limit is 35% of the screen's width, half less 15%: on a screen 1000 wide this corner has
  // to lie left of 350.
  EXPECT_LT(corners[2].x, middle.x - screen.width * 0.15f);
  tap(testing_support::kPause);
  // Asks for activeInHierarchy, which is also false when only a parent is hidden, so the check
  // holds whichever object the pause switches off.
  EXPECT_FALSE(ui()._Targetboard->activeInHierarchy());
  tap("HUD/Pause panel/Box/Resume");
  EXPECT_TRUE(ui()._Targetboard->activeInHierarchy());  // its two seconds stood still
}

TEST_F(LevelControllerTest, ThePausePanelRestartsTheLevelInOneTap) {
  untilControls();
  // Any save point other than zero will do; the restart has to clear it, as zero stands for none.
  UIcontrol::Savepos = {1, 2, 3};
  tap(testing_support::kPause);
  ASSERT_EQ(world().time().timeScale, 0);
  tap("HUD/Pause panel/Box/Restart");
  // The tap asks for the load; a frame has to run before the new scene and its ui() are in place.
  frames(1);
  EXPECT_EQ(world().activeSceneName(), "Testcourse");
  EXPECT_FALSE(shown(ui()._Pauseset));
  EXPECT_EQ(UIcontrol::Savepos, eng::Vec3(0));
  EXPECT_EQ(world().time().timeScale, 1);
}

TEST_F(LevelControllerTest, SavePointBoardStaysTwoSecondsAfterTheLastOne) {
  ui().EnabledSavepointboard();
  seconds(1.5);
  // Calls at 0 s and 1.5 s: at 3.0 s the first call's two seconds are over and must not hide the
  // board, and at 3.6 s the second call's end, due at 3.5 s, has passed.
  ui().EnabledSavepointboard();
  seconds(1.5);
  EXPECT_TRUE(shown(ui()._Savepointreachedboard));
  seconds(0.6);
  EXPECT_FALSE(shown(ui()._Savepointreachedboard));
}

TEST_F(LevelControllerTest, CameraViewSwitchesToFirstPersonAndBack) {
  untilControls();
  tap(testing_support::kView);
  EXPECT_EQ(cam().Camviewvalue, 2);
  EXPECT_TRUE(shown(ui().Goggleset));
  // In first person the camera hangs on the flyer's view point, while the outside view below has
  // no parent.
  EXPECT_EQ(cam().transform().parent(), &flyer()._fpscamview->transform());
  // The flyer moves during these steps, so the small distance shows that the camera is carried
  // along and is not pulled away by the outside view's following.
  physicsSteps(5);
  EXPECT_LT(eng::distance(cam().transform().position(), flyer()._fpscamview->transform().position()), 0.01f);
  tap(testing_support::kView);
  EXPECT_EQ(cam().Camviewvalue, 1);
  EXPECT_FALSE(shown(ui().Goggleset));
  EXPECT_EQ(cam().transform().parent(), nullptr);
  // The camera object's own offset has to come back too, or the outside view would keep the
  // first-person position.
  EXPECT_EQ(cam().Playercamobj->transform().localPosition(), eng::Vec3(0, 1.5f, 0));
}

TEST_F(LevelControllerTest, AConfirmedExitFailsTheLevelWithoutAnOfferEvenAsTheTimeRunsOut) {
  // 1.5 s is less than the two seconds before an ending is shown, so the clock would run out in
  // between. The exit still has to win, with no resume offer.
  for (float left : {60.0f, 1.5f}) {
    ASSERT_TRUE(loadLevel(1));
    untilControls();
    ui().targetseconds = left;
    tap(testing_support::kPause);
    tap("HUD/Pause panel/Box/Home");
    EXPECT_TRUE(shown(ui()._Exitset));
    tap("HUD/Exit panel/Box/Yes");
    // The pause had set the scale to 0; confirming the exit has to let time run again.
    EXPECT_EQ(world().time().timeScale, 1);
    EXPECT_TRUE(flyer().Isstop);
    ui().Exitclicked();  // a second confirmation does not schedule a second ending
    seconds(2.1);
    EXPECT_TRUE(shown(ui().Levelfailset)) << left << " s left";
    EXPECT_FALSE(shown(ui()._watchvideoset)) << left << " s left";
  }
}

TEST_F(LevelControllerTest, LeavingForTheMenuClearsCountersAndSetsTheReturnFlag) {
  // The counters are static and outlive the scene: without the clearing, the next attempt would
  // begin with three rings.
  UIcontrol::Collectedcirclecount = 3;
  ui().Retrybuttonclicked();
  EXPECT_TRUE(Menupage::Islevelcomplete);
  EXPECT_EQ(UIcontrol::Collectedcirclecount, 0);
  EXPECT_TRUE(shown(ui()._Loadingset));
}

TEST_F(LevelControllerTest, RestartReloadsTheLevelWithoutItsSavePoint) {
  UIcontrol::Savepos = {1, 2, 3};
  // Starts from a pause so that the restart also has to put the time scale back to 1.
  ui().Pausenow();
  ui().Resetlevl();
  frames(2);
  EXPECT_EQ(world().activeSceneName(), "Testcourse");
  EXPECT_EQ(UIcontrol::Savepos, eng::Vec3(0));
  EXPECT_EQ(world().time().timeScale, 1);
}

TEST_F(LevelControllerTest, LosingFocusInFlightPausesButElsewhereOnlyHoldsTheClock) {
  // During the intro: nothing shown changes and the time scale stays.
  world().setFocusPaused(true);
  double t = world().time().time;
  // The world clock stands still over thirty frames although the time scale stays 1: the focus
  // pause holds the clock apart from the scale.
  frames(30);
  EXPECT_EQ(world().time().time, t);
  EXPECT_FALSE(shown(ui()._Pauseset));
  EXPECT_EQ(world().time().timeScale, 1);
  world().setFocusPaused(false);
  untilControls();
  // The same loss of focus once the controls are up opens the real pause, with its panel and a
  // time scale of 0.
  world().setFocusPaused(true);
  EXPECT_TRUE(shown(ui()._Pauseset));
  EXPECT_EQ(world().time().timeScale, 0);
  world().setFocusPaused(false);
  EXPECT_TRUE(shown(ui()._Pauseset));  // the player resumes with the button
}

TEST_F(LevelControllerTest, LosingFocusDuringAFrozenPromptChangesNothingShown) {
  untilControls();
  world().setTimeScale(0);  // what a tutorial prompt does
  world().setFocusPaused(true);
  EXPECT_FALSE(shown(ui()._Pauseset));
  EXPECT_TRUE(shown(ui()._Controlset));
  world().setFocusPaused(false);
  // The prompt's own freeze has to outlast the focus change; a return to 1 would set the game
  // moving behind the prompt.
  EXPECT_EQ(world().time().timeScale, 0);
}

TEST(LevelSceneNames, TheLevelNumberComesFromTheSceneName) {
  EXPECT_EQ(UIcontrol::Scenelevelnumber("Level12_1"), 12);
  EXPECT_EQ(UIcontrol::Scenelevelnumber("Level1_1"), 1);
  // 0 stands for no number. It is also the answer when nothing, or something other than digits,
  // stands between "Level" and the underscore.
  EXPECT_EQ(UIcontrol::Scenelevelnumber("Menu"), 0);
  EXPECT_EQ(UIcontrol::Scenelevelnumber("Level_1"), 0);
  EXPECT_EQ(UIcontrol::Scenelevelnumber("LevelX_1"), 0);
}

TEST_F(LevelControllerTest, AChoiceOutsideTheTablesUsesTheSceneNumber) {
  // 40 is beyond the tables, so the number in the scene's name, 1, takes its place and the level
  // stays playable.
  ASSERT_TRUE(loadLevel(40, "Level1_1"));
  EXPECT_EQ(ui().Levelnumber, 1);
  EXPECT_TRUE(ui().Tablesvalid);
  EXPECT_TRUE(log.contains("outside the per-level tables"));
}

namespace {

// The game's content with one more level scene, "Level21_1", whose number the per-level
// tables do not reach.
class UnplayableLevelTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    namespace fs = std::filesystem;
    const fs::path content = WS_CONTENT_DIR;
    // Named for this process: test runs of other checkouts may share the temporary folder.
    dir_ = fs::path(::testing::TempDir()) / ("ws_unplayable_level_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process number may have left, since creating a link
    // over an existing name would throw.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    for (const auto& e : fs::directory_iterator(content)) {
      const auto name = e.path().filename();
      // These two are built by hand below; everything else is linked to the real content.
      if (name == "scenes" || name == "build.json") continue;
      if (e.is_directory()) fs::create_directory_symlink(e.path(), dir_ / name);
      else fs::create_symlink(e.path(), dir_ / name);
    }
    // The contents are those of a working level, so what sets this scene apart is the 21 in its
    // name.
    fs::create_symlink(content / "scenes/Level3_1.json", dir_ / "scenes/Level21_1.json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the world reads it.
    std::ofstream(dir_ / "build.json") << R"({"scenes": ["Level21_1"]})";
    eng::WorldOptions o = defaultOptions();
    o.contentDir = dir_.string();
    // The world has to be made after the folder is complete, as its options point there.
    makeWorld(o);
  }
  void TearDown() override {
    LevelFixture::TearDown();
    // Runs after the base teardown, so the folder goes last. remove_all deletes the links
    // themselves and does not follow them into the real content.
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(UnplayableLevelTest, FailsAtOnceFromEveryEntryAndPaysNothing) {
  struct Entry {
    const char* name;
    std::function<void()> enter;
  };
  const Entry entries[] = {
      {"the direct launch", [this] { ASSERT_TRUE(app::startLevel(world(), 21)); }},
      {"the menu's play button",
       [this] {
         // The choice is set before the load, as the level reads it while starting.
         Menupage::Levelselected = 21;
         world().loadScene("Level21_1");
         frames(2);
       }},
  };
  for (const Entry& e : entries) {
    // Both entries start from the same stored coins and levels, so a payment made by the first
    // cannot hide in the second.
    store->setInt("Totalcashavailable", 1000);
    store->setInt("Totallevelsunlocked", 21);
    UIcontrol::_Scoretoassign = 300;  // an earlier level's coins
    e.enter();
    // An ASSERT inside a lambda leaves only the lambda, so the level's controller is checked here
    // before ui() is used.
    ASSERT_TRUE(UIcontrol::obj) << e.name;
    EXPECT_FALSE(ui().Tablesvalid) << e.name;
    // Shown with no two-second wait, unlike the other endings.
    EXPECT_TRUE(shown(ui().Levelfailset)) << e.name;
    EXPECT_TRUE(ui().Stoptimer) << e.name;
    // Whatever the flyer does behind the panel ends nothing again.
    untilFlight();
    seconds(2);
    EXPECT_FALSE(shown(ui()._Controlset)) << e.name;
    // Meets both targets and then crosses the finish, which in a playable level completes it and
    // pays. Here it must change neither the panels nor the store.
    UIcontrol::Collectedcirclecount = UIcontrol::Targetcirclecount;
    UIcontrol::Collectedstuntcount = UIcontrol::Targetstutncount;
    sensor().onTriggerEnter(colliderOf("Finish"));
    seconds(2.1);
    EXPECT_FALSE(shown(ui().Levelcompleteset)) << e.name;
    EXPECT_FALSE(shown(ui()._watchvideoset)) << e.name;
    EXPECT_EQ(store->getInt("Totalcashavailable"), 1000) << e.name;
    EXPECT_EQ(store->getInt("Totallevelsunlocked"), 21) << e.name;
  }
}
