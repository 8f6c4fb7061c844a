// A run started after another in the same process begins as the program does: nothing the
// first run left in a class-wide value (a save point, counted time, its level's coins, a mute,
// a suit, a claimed menu request, a started push client) reaches the second one.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "game/LevelFixture.h"
#include "game/flight/Instaneplayer.h"
#include "game/frontend/Soundmanager.h"
#include "game/level/Helpscript.h"
#include "game/level/Ingamesoundmanger.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/MenuSceneRequest.h"
#include "game/push/NotificationController.h"

namespace {

using game::UIcontrol;

template <typename T>
std::string text(const T& v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string text(const eng::Vec3& v) { return text(v.x) + " " + text(v.y) + " " + text(v.z); }

// Every class-wide value a run can change, by name.
std::map<std::string, std::string> classWideValues() {
  return {
      {"UIcontrol::Savepos", text(UIcontrol::Savepos)},
      {"UIcontrol::Saverot", text(UIcontrol::Saverot)},
      {"UIcontrol::Savecampos", text(UIcontrol::Savecampos)},
      {"UIcontrol::Savecamrot", text(UIcontrol::Savecamrot)},
      {"UIcontrol::Targetcirclecount", text(UIcontrol::Targetcirclecount)},
      {"UIcontrol::Targetstutncount", text(UIcontrol::Targetstutncount)},
      {"UIcontrol::Collectedcirclecount", text(UIcontrol::Collectedcirclecount)},
      {"UIcontrol::Collectedstuntcount", text(UIcontrol::Collectedstuntcount)},
      {"UIcontrol::Playernumber", text(UIcontrol::Playernumber)},
      {"UIcontrol::_Scoretoassign", text(UIcontrol::_Scoretoassign)},
      {"UIcontrol::_Timervalue", text(UIcontrol::_Timervalue)},
      {"UIcontrol::_Finishedtime", text(UIcontrol::_Finishedtime)},
      {"UIcontrol::obj", text(static_cast<bool>(UIcontrol::obj))},
      {"Ingamesoundmanger::_Trackclipnumber", text(game::Ingamesoundmanger::_Trackclipnumber)},
      {"Helpscript::obj", text(static_cast<bool>(game::Helpscript::obj))},
      {"wing::_camdownvalue", text(game::wing::_camdownvalue)},
      {"wing::obj", text(static_cast<bool>(game::wing::obj))},
      {"Instaneplayer::_Playerpos", text(game::Instaneplayer::_Playerpos)},
      {"Menupage::Levelselected", text(game::Menupage::Levelselected)},
      {"Menupage::Islevelcomplete", text(game::Menupage::Islevelcomplete)},
      {"Soundmanager::Ismute", text(game::Soundmanager::Ismute)},
      {"MenuSceneRequest::claimed", text(game::MenuSceneRequest::claimed())},
      {"NotificationController::startedThisRun", text(game::NotificationController::startedThisRun())},
      {"AdManager::instance", text(static_cast<bool>(game::AdManager::instance))},
  };
}

// Read while this file's statics are set up, before any test has run: the program's start.
const std::map<std::string, std::string> kAtProgramStart = classWideValues();

class FreshRunTest : public testing_support::LevelFixture {};

TEST_F(FreshRunTest, ARunAfterAPlayedOneStartsWithTheValuesOfAProgramStart) {
  ASSERT_TRUE(loadLevel(3));
  untilControls();
  physicsSteps(50);  // counted flight time
  sensor().onTriggerEnter(colliderOf("Checkpoint 1"));
  sensor().onTriggerEnter(colliderOf("Savepoint 1"));
  // What the menu and the promotion services leave in a run that visited them.
  game::Soundmanager::Ismute = true;
  UIcontrol::Playernumber = 2;
  game::Menupage::Islevelcomplete = true;
  game::MenuSceneRequest::claim();
  const auto played = classWideValues();
  for (const char* changed : {"UIcontrol::Savepos", "UIcontrol::_Finishedtime", "UIcontrol::_Timervalue",
                              "UIcontrol::_Scoretoassign", "UIcontrol::Collectedcirclecount",
                              "Menupage::Levelselected", "Instaneplayer::_Playerpos", "wing::obj"})
    EXPECT_NE(played.at(changed), kAtProgramStart.at(changed)) << changed << " was not changed by the run";

  dropWorld();
  resetClassWideValues();  // what every fixture and headless runner does before a run
  EXPECT_EQ(classWideValues(), kAtProgramStart);

  // The next run's level counts from its own start: no coins, time or rings of the first.
  ASSERT_TRUE(loadLevel(1));
  EXPECT_EQ(UIcontrol::Collectedcirclecount, 0);
  EXPECT_EQ(UIcontrol::_Finishedtime, 0);
  EXPECT_EQ(UIcontrol::Savepos, eng::Vec3{0});
  EXPECT_FALSE(game::Soundmanager::Ismute);
}

}  // namespace
