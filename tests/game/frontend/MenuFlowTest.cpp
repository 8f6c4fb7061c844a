// The way from launch to a level and back: the start scene, the main menu's slides, the back
// key and a whole tap-through to the level scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/device/Device.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Skybox.h"
#include "engine/tween/Tween.h"
#include "game/frontend/Dummymenu.h"
#include "game/frontend/MenuFixture.h"
#include "game/level/UIcontrol.h"

using game::Menupage;
using testing_support::MenuFixture;

namespace {

const char* kLower = "Canvas/Menu page/Lower half";
const char* kUpper = "Canvas/Menu page/Upper half";
const char* kLevelPage = "Canvas/Level page";
const char* kSuitPage = "Canvas/Suit page";
const char* kSettingsPage = "Canvas/Settings page";

class MenuFlowTest : public MenuFixture {};

}  // namespace

TEST_F(MenuFlowTest, FirstLaunchInitialisesTheStoreAndOpensTheMenu) {
  store = std::make_shared<eng::MemoryStore>();  // nothing written yet
  eng::Store::install(store);
  load("Start");
  EXPECT_EQ(store->getInt("Totallevelsunlocked"), 1);
  EXPECT_EQ(store->getInt("Totalcashavailable"), 1000);
  EXPECT_EQ(store->getString("Totalupgradeunlocked"), "1" + std::string(14, '0'));
  EXPECT_EQ(eng::Device::sleepTimeout(), eng::SleepTimeout::NeverSleep);
  // The welcome gift comes first; once it is claimed the promotion services open the menu:
  // with no house advert, after their 8 s fallback.
  seconds(1);
  tap("Pop-up canvas/Welcome gift pop-up/PopUp/ClaimBtn");
  EXPECT_EQ(store->getInt("Totalcashavailable"), 1500);
  seconds(7.9);
  EXPECT_EQ(world().activeSceneName(), "Start");
  seconds(0.2);
  ASSERT_EQ(world().activeSceneName(), "Menu");
  EXPECT_EQ(Menupage::Levelselected, 1);
}

TEST_F(MenuFlowTest, TheMainMenuSlidesInOneAndThreeQuarterSecondsAfterTheMenuStarts) {
  loadMenu();
  EXPECT_FLOAT_EQ(localY(kLower), -1000);
  EXPECT_FLOAT_EQ(localY(kUpper), 1000);
  seconds(1.72);
  EXPECT_TRUE(menu().isInvoking("Menuup"));
  seconds(0.05);
  EXPECT_FALSE(menu().isInvoking("Menuup"));
  seconds(0.18);  // 1.95 s: the slide's own 0.25 s delay is not over yet
  EXPECT_FLOAT_EQ(localY(kLower), -1000);
  seconds(0.45);
  EXPECT_FLOAT_EQ(localY(kLower), 0);
  EXPECT_FLOAT_EQ(localY(kUpper), 0);
  EXPECT_FALSE(shown(kLevelPage));
  EXPECT_FALSE(shown(kSuitPage));
  EXPECT_FALSE(shown(kSettingsPage));
}

TEST_F(MenuFlowTest, AfterACompletedLevelTheLevelPageOpensHalfASecondAfterTheMenuStarts) {
  store->setInt("Totallevelsunlocked", 5);  // level 4 completed as the highest open one
  Menupage::Islevelcomplete = true;
  loadMenu();
  EXPECT_EQ(Menupage::Levelselected, 5);
  EXPECT_FALSE(Menupage::Islevelcomplete);
  seconds(0.45);
  EXPECT_FALSE(shown(kLevelPage));
  seconds(0.1);
  EXPECT_TRUE(shown(kLevelPage));
  // The camera read the flag before the menu page cleared it: its approach is the short one.
  auto& cam = *game::Menucamfollow::Obj;
  EXPECT_NEAR(glm::distance(cam.Camobj->transform().position(), cam.Path.back()), 0, 1e-3);
  seconds(1);
  EXPECT_FLOAT_EQ(localY(kLower), -1000);  // the main menu never slid in
}

TEST_F(MenuFlowTest, TheRateButtonIsHiddenEachTimeTheMenuSlidesInOnceRated) {
  openMenu();
  EXPECT_TRUE(shown("Canvas/Menu page/Lower half/Rate button"));
  store->setString("IsRated", "true");
  menu().Levelsopen();
  seconds(0.7);
  levels().Showmenupage();
  seconds(0.7);
  EXPECT_FALSE(shown("Canvas/Menu page/Lower half/Rate button"));
}

TEST_F(MenuFlowTest, TwoQuickMenudownCallsHideThePageOnceAfterTheSecond) {
  openMenu();
  menu().Menudown();
  seconds(0.1);
  menu().Menudown();
  seconds(0.1);  // 0.2 s after the first: the first switch-off was cancelled
  EXPECT_TRUE(shown("Canvas/Menu page"));
  seconds(0.07);
  EXPECT_FALSE(shown("Canvas/Menu page"));
}

TEST_F(MenuFlowTest, TheLastLevelCompletedStillLeavesARealLevelAsTheDefaultChoice) {
  store->setInt("Totallevelsunlocked", 21);
  loadMenu();
  EXPECT_EQ(Menupage::Levelselected, 20);
  EXPECT_EQ(Menupage::Defaultlevel(0, 20), 1);
  EXPECT_EQ(Menupage::Defaultlevel(7, 20), 7);
}

TEST_F(MenuFlowTest, ReopeningAPageWithinItsSlideOutKeepsItShown) {
  openMenu();
  menu().Levelsopen();
  seconds(0.7);
  levels().Levelsclose();
  seconds(0.1);
  levels().Levelsopen();
  seconds(0.5);
  EXPECT_TRUE(shown(kLevelPage));
  levels().Selectnow(1);
  seconds(0.7);
  suits().Upgradeclose();
  seconds(0.05);
  suits().Upgradeopen();
  seconds(0.5);
  EXPECT_TRUE(shown(kSuitPage));
  suits().showlevlselectionpage();
  levels().Showmenupage();
  seconds(0.7);
  menu().Settingsopen();
  seconds(0.7);
  settings().Settingsclose();
  seconds(0.1);
  settings().Settingsopen();
  seconds(0.5);
  EXPECT_TRUE(shown(kSettingsPage));
}

// Closed while its slide-in still waits on its delay, a page stays off screen; opened again, it
// slides in again rather than being there at once.
TEST_F(MenuFlowTest, APageClosedBeforeItsSlideInBeganStaysOffAndSlidesInWhenReopened) {
  struct Case {
    const char* page;  // what slides: the page, or the main menu's lower half
    bool onY;
    float hidden;
    std::function<void()> open, close, reopen;
  };
  const std::vector<Case> cases = {
      {kSettingsPage, false, -1500, [this] { menu().Settingsopen(); },
       [this] { settings().Openmenu(); }, [this] { menu().Settingsopen(); }},
      {kSuitPage, false, -1500, [this] { menu().Showupgradenow(); },
       [this] { suits().showlevlselectionpage(); }, [this] { levels().Selectnow(1); }},
      // Back from the level page, then straight to it again once its slide-out is over.
      {kLower, true, -1000, [this] { levels().Showmenupage(); },
       [this] { menu().Levelsopen(); }, [this] { levels().Showmenupage(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    openMenu();
    if (c.onY) {
      menu().Levelsopen();
      seconds(0.7);
    }
    auto at = [&] { return c.onY ? localY(c.page) : localX(c.page); };
    c.open();
    seconds(0.2);  // the slide-in has not begun
    c.close();
    seconds(1);
    EXPECT_FLOAT_EQ(at(), c.hidden) << "closed, it stays off screen";
    c.reopen();
    seconds(0.3);
    EXPECT_LT(std::abs(at()), std::abs(c.hidden)) << "on its way in";
    EXPECT_GT(std::abs(at()), 1) << "not there at once";
    seconds(0.5);
    EXPECT_FLOAT_EQ(at(), 0);
  }
}

TEST_F(MenuFlowTest, MenuButtonsWaitWhileAPageSlidesOut) {
  openMenu();
  menu().Settingsopen();
  seconds(0.7);
  settings().Openmenu();  // settings sliding out, menu sliding in
  menu().Levelsopen();
  menu().Showupgradenow();
  EXPECT_FALSE(shown(kLevelPage));
  EXPECT_FALSE(shown(kSuitPage));
  seconds(0.2);
  menu().Levelsopen();
  EXPECT_TRUE(shown(kLevelPage));
}

TEST_F(MenuFlowTest, TheBackKeyClosesTheOpenPageAndReturnsToTheOneBefore) {
  openMenu();
  press(eng::Key::Return);  // play
  seconds(0.7);
  ASSERT_TRUE(shown(kLevelPage));
  press(eng::Key::Return);  // the highest open level
  seconds(0.7);
  ASSERT_TRUE(shown(kSuitPage));
  EXPECT_FALSE(shown(kLevelPage));
  press(eng::Key::Escape);  // one press goes back one page only
  seconds(0.7);
  EXPECT_TRUE(shown(kLevelPage));
  EXPECT_FALSE(shown(kSuitPage));
  EXPECT_FALSE(shown("Canvas/Menu page"));
  press(eng::Key::Escape);
  seconds(0.7);
  EXPECT_FALSE(shown(kLevelPage));
  EXPECT_TRUE(shown("Canvas/Menu page"));
  EXPECT_FLOAT_EQ(localY(kLower), 0);
  press(eng::Key::S);
  seconds(0.7);
  ASSERT_TRUE(shown(kSettingsPage));
  press(eng::Key::Escape);
  seconds(0.7);
  EXPECT_FALSE(shown(kSettingsPage));
  EXPECT_FLOAT_EQ(localY(kLower), 0);
}

TEST_F(MenuFlowTest, TapsLeadFromTheMenuToTheLevelWearingTheChosenSuit) {
  setSuits("1100000" + std::string(8, '0'));
  openMenu();
  tap("Canvas/Menu page/Lower half/Play button");
  seconds(0.7);
  tap("Canvas/Level page/Viewport/Levels/Level 1", 0);  // a finger
  seconds(0.7);
  ASSERT_TRUE(shown(kSuitPage));
  tap("Canvas/Suit page/Next button");
  tap("Canvas/Suit page/Panel/Play button");
  frames(2);
  EXPECT_EQ(world().activeSceneName(), "Level1_1");
  EXPECT_EQ(game::UIcontrol::Playernumber, 2);
  EXPECT_EQ(Menupage::Levelselected, 1);
  // The level's flyer wears the suit through the shared suit materials.
  EXPECT_EQ(world().system<eng::RenderScene>()->materials().get("suit_body")->texture(),
            "textures/suits/body1_2.png");
}

TEST_F(MenuFlowTest, TheMenuCameraApproachesAlongItsPathUnderATurningSky) {
  loadMenu();
  auto& cam = *game::Menucamfollow::Obj;
  ASSERT_EQ(cam.Path.size(), 4u);
  for (eng::Transform* marker : object("Camera path").transform().children())
    EXPECT_FALSE(marker->gameObject().getComponent<eng::MeshRenderer>()->isVisible());
  seconds(1.5);
  EXPECT_GT(glm::distance(cam.Camobj->transform().position(), cam.Path.back()), 1);
  seconds(1.6);
  EXPECT_NEAR(glm::distance(cam.Camobj->transform().position(), cam.Path.back()), 0, 1e-3);
  EXPECT_NEAR(glm::distance(cam._charanim->transform().position(), cam._playerpos->transform().position()), 0,
              1e-3);
  eng::Vec3 toLook = cam.Lookobj->transform().position() - cam.Camobj->transform().position();
  EXPECT_GT(glm::dot(cam.Camobj->transform().forward(), glm::normalize(toLook)), 0.999f);
  auto* sky = world().system<eng::RenderScene>()->skybox();
  ASSERT_NE(sky, nullptr);
  EXPECT_NEAR(sky->material()->getFloat(eng::Skybox::kRotation), 2 * world().time().time, 0.05);
  EXPECT_EQ(cam._charanim->nextState().empty() ? cam._charanim->currentState() : cam._charanim->nextState(),
            "Fly");
}

TEST_F(MenuFlowTest, TheCharacterGoesToTheSuitStandAndBack) {
  openMenu();
  auto& cam = *game::Menucamfollow::Obj;
  menu().Showupgradenow();
  seconds(1.05);
  EXPECT_NEAR(glm::distance(cam._charanim->transform().position(), cam._Upgradepos->transform().position()), 0,
              1e-3);
  EXPECT_TRUE(cam._charanim->getBool("Suitstand"));
  suits().showlevlselectionpage();
  seconds(1.05);
  EXPECT_NEAR(glm::distance(cam._charanim->transform().position(), cam._playerpos->transform().position()), 0,
              1e-3);
  EXPECT_FALSE(cam._charanim->getBool("Suitstand"));
}

TEST_F(MenuFlowTest, ThePlainLevelPickerLoadsALevelWithoutChangingTheChoice) {
  loadMenu();
  spawn(R"({"objects": [{"name": "Picker", "components": [{"type": "Dummymenu", "Loadingset": {"ref": "Picker/Loading"}}],
             "children": [{"name": "Loading"}]}]})");
  frames(1);
  EXPECT_FALSE(shown("Picker/Loading"));
  auto& picker = *object("Picker").getComponent<game::Dummymenu>();
  picker.Selectedlevel(77);  // no such scene: logged, nothing shown
  EXPECT_FALSE(shown("Picker/Loading"));
  EXPECT_FALSE(log.errors().empty());
  Menupage::Levelselected = 3;
  picker.Selectedlevel(1);
  EXPECT_TRUE(shown("Picker/Loading"));
  frames(1);
  EXPECT_EQ(world().activeSceneName(), "Level1_1");
  EXPECT_EQ(Menupage::Levelselected, 3);
}
