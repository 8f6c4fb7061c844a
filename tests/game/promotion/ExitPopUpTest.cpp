// The exit confirmation on the back key, as a player meets it: the key (Escape) pressed with or
// without a network, with or without an exit page, with a web view showing (a scripted
// activity keeps it open), with the panel open and while paused; the desktop activity, which
// has no exit page; its YES and NO buttons; and the pages taking their back presses first.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/MenuFixture.h"
#include "game/promotion/ExitPopUp.h"
#include "game/promotion/PromotionFixture.h"
#include "game/promotion/WebViewController.h"
#include "harness/ScriptedPlatformActivity.h"

using game::ExitPopUp;
using game::WebViewController;
using testing_support::ScriptedPlatformActivity;
using Call = ScriptedPlatformActivity::Call;

namespace {

// The exit pop-up as the start scene has it, under a root of the same name (the scene's other
// pieces stay out).
nlohmann::json exitPopUpFromStartScene() {
  std::ifstream in(std::string(WS_CONTENT_DIR) + "/scenes/Start.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  for (const auto& root : scene["objects"])
    for (const auto& child : root.value("children", nlohmann::json::array()))
      if (child.value("name", "") == "Exit pop-up") {
        nlohmann::json canvas = root;
        canvas["children"] = nlohmann::json::array({child});
        return {{"objects", nlohmann::json::array({canvas})}};
      }
  ADD_FAILURE() << "no exit pop-up in the start scene";
  return {{"objects", nlohmann::json::array()}};
}

void tapObject(eng::World& world, eng::GameObject& target) {
  auto c = target.getComponent<eng::RectTransform>()->screenCorners();
  eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
  auto* input = world.system<eng::InputSystem>();
  input->injectPointer({eng::PointerPhase::Down, -1, mid});
  world.frame(1.0 / 60);
  input->injectPointer({eng::PointerPhase::Up, -1, mid});
  world.frame(1.0 / 60);
}

class ExitPopUpTest : public testing_support::PromotionFixture {
 protected:
  enum class Activity { Scripted, Desktop };
  enum class Showing { Nothing, MoreGames, ExitPage, Panel, OtherPopUp, OtherPopUpUnderMoreGames };

  void build(Activity kind) {
    makeWorld(defaultOptions());
    activity = kind == Activity::Scripted ? &ScriptedPlatformActivity::installIn(world()) : nullptr;
    spawnAdManager();
    spawn(exitPopUpFromStartScene());
    frames(1);
  }
  void online(bool on) {
    eng::Device::forceReachability(on ? eng::NetworkReachability::MobileData : eng::NetworkReachability::None);
  }
  void pressBack() {
    input().injectKey(eng::Key::Escape, true);
    frames(1);
    input().injectKey(eng::Key::Escape, false);
    frames(1);
  }
  // Brings about what shows before the press, the way a player gets there.
  void bringAbout(Showing s) {
    switch (s) {
      case Showing::Nothing: return;
      case Showing::MoreGames: ads().ShowMoreGames(); return;
      case Showing::ExitPage:
        online(true);
        ads().ExitLink = kExitLink;
        pressBack();
        ASSERT_TRUE(web().showExitView);
        return;
      case Showing::Panel:
        online(false);
        pressBack();
        ASSERT_TRUE(panelOpen());
        return;
      case Showing::OtherPopUp: input().holdPageKeys(&otherPopUp, true); return;
      case Showing::OtherPopUpUnderMoreGames:
        input().holdPageKeys(&otherPopUp, true);
        ads().ShowMoreGames();
        return;
    }
  }
  eng::InputSystem& input() { return *world().system<eng::InputSystem>(); }
  ExitPopUp& popUp() { return *ExitPopUp::instance; }
  WebViewController& web() { return *WebViewController::instance; }
  bool panelOpen() { return popUp().ExitInNoNet->activeSelf() && popUp().isNativeExtiOpened; }

  static constexpr const char* kExitLink = "https://games.example.com/exit";
  ScriptedPlatformActivity* activity = nullptr;
  int otherPopUp = 0;  // a pop-up of another kind, holding the pages' keys
};

}  // namespace

TEST_F(ExitPopUpTest, TheBackKeyTable) {
  const std::string app = eng::Device::applicationId();
  struct Row {
    const char* name;
    Activity activity;
    Showing before;
    bool online;
    bool exitLink;
    bool paused;
    std::vector<Call> calls;  // asked of the activity by this press
    bool panelAfter;
    bool moreGamesAfter;
    bool exitPageAfter;
  };
  const std::vector<Call> none;
  const std::vector<Call> showExit = {{"showExitView", {kExitLink, app}}};
  const std::vector<Call> hide = {{"hideWebView", {}}};
  const Row rows[] = {
      {"offline: the panel opens", Activity::Scripted, Showing::Nothing, false, true, false, none, true, false, false},
      {"offline, open: it closes", Activity::Scripted, Showing::Panel, false, true, false, none, false, false, false},
      {"online with an exit page: the page", Activity::Scripted, Showing::Nothing, true, true, false, showExit,
       false, false, true},
      {"online, no exit page: the panel", Activity::Scripted, Showing::Nothing, true, false, false, none, true,
       false, false},
      {"exit page showing: it hides", Activity::Scripted, Showing::ExitPage, true, true, false, hide, false, false,
       false},
      {"more games showing, exit page configured: the page hides, no exit page", Activity::Scripted,
       Showing::MoreGames, true, true, false, hide, false, false, false},
      {"more games showing, no exit page: the page hides, no panel", Activity::Scripted, Showing::MoreGames, true,
       false, false, hide, false, false, false},
      {"more games showing, offline: the page hides", Activity::Scripted, Showing::MoreGames, false, false, false,
       hide, false, false, false},
      {"panel open, then online with an exit page: it closes", Activity::Scripted, Showing::Panel, true, true,
       false, none, false, false, false},
      {"paused, offline: the panel opens", Activity::Scripted, Showing::Nothing, false, false, true, none, true,
       false, false},
      {"another pop-up holds the keys: it keeps the press", Activity::Scripted, Showing::OtherPopUp, true, true,
       false, none, false, false, false},
      {"another pop-up under the more-games page: the page hides", Activity::Scripted,
       Showing::OtherPopUpUnderMoreGames, true, true, false, hide, false, false, false},
      {"desktop, online, exit link configured: the panel", Activity::Desktop, Showing::Nothing, true, true, false,
       none, true, false, false},
      {"desktop, panel open: it closes", Activity::Desktop, Showing::Panel, true, true, false, none, false, false,
       false},
      {"desktop, paused: the panel opens", Activity::Desktop, Showing::Nothing, true, false, true, none, true,
       false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    build(r.activity);
    ads().MgLink = "https://games.example.com/more";
    bringAbout(r.before);
    online(r.online);
    ads().ExitLink = r.exitLink ? kExitLink : "";
    timeScale(r.paused ? 0 : 1);
    size_t callsBefore = activity ? activity->calls.size() : 0;
    pressBack();
    if (activity) {
      EXPECT_EQ(std::vector<Call>(activity->calls.begin() + callsBefore, activity->calls.end()), r.calls);
    }
    EXPECT_EQ(panelOpen(), r.panelAfter);
    EXPECT_EQ(popUp().ExitInNoNet->activeSelf(), r.panelAfter);
    input().holdPageKeys(&otherPopUp, false);
    EXPECT_EQ(input().pageKeysHeld(), r.panelAfter);  // the open panel holds the pages' keys
    EXPECT_EQ(web().showWebView, r.moreGamesAfter);
    EXPECT_EQ(web().showExitView, r.exitPageAfter);
    EXPECT_FALSE(world().quitRequested());
  }
}

TEST_F(ExitPopUpTest, ThePanelDropsInAndItsButtonsGrowInOnTheRealClockWhilePaused) {
  build(Activity::Desktop);
  online(false);
  timeScale(0);
  pressBack();
  eng::GameObject& panel = *popUp().PopUp;
  eng::GameObject& yes = *popUp().YesBtn;
  eng::GameObject& no = *popUp().NoBtn;
  EXPECT_GT(panel.transform().localPosition().y, 500);  // one frame into its drop from 1000
  EXPECT_FLOAT_EQ(yes.transform().localScale().x, 0);
  seconds(0.45);
  EXPECT_FLOAT_EQ(panel.transform().localPosition().y, 0);
  EXPECT_GT(yes.transform().localScale().x, 0);  // after 0.4 s
  EXPECT_FLOAT_EQ(no.transform().localScale().x, 0);  // not before 0.5 s
  seconds(0.6);
  EXPECT_FLOAT_EQ(yes.transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(no.transform().localScale().y, 1);
}

TEST_F(ExitPopUpTest, NoClosesThePanelAndYesQuits) {
  build(Activity::Desktop);
  online(false);
  pressBack();
  seconds(1.2);
  tapObject(world(), *popUp().NoBtn);
  EXPECT_FALSE(panelOpen());
  EXPECT_FALSE(input().pageKeysHeld());
  EXPECT_FALSE(world().quitRequested());
  pressBack();  // opens again, with its motion from the start
  seconds(1.2);
  tapObject(world(), *popUp().YesBtn);
  EXPECT_TRUE(world().quitRequested());
}

namespace {

class ExitPopUpInTheMenuTest : public testing_support::MenuFixture {
 protected:
  void pressBack() { press(eng::Key::Escape); }
  bool panelOpen() { return ExitPopUp::instance && ExitPopUp::instance->isNativeExtiOpened; }
};

}  // namespace

TEST_F(ExitPopUpInTheMenuTest, PagesTakeTheirBackPressFirstAndTheOpenPanelHoldsThePagesKeys) {
  store->setString("IsGotWelcomeGift", "true");
  load("Start");
  seconds(8.1);  // the menu opens after the promotion services' fallback wait
  ASSERT_EQ(world().activeSceneName(), "Menu");
  seconds(2.5);
  ASSERT_NE(ExitPopUp::instance, nullptr);

  tap("Canvas/Menu page/Lower half/Play button");
  seconds(1);
  ASSERT_TRUE(shown("Canvas/Level page"));
  pressBack();  // the level page goes back to the menu: the exit panel stays shut
  EXPECT_FALSE(panelOpen());
  seconds(1);
  EXPECT_FALSE(shown("Canvas/Level page"));

  pressBack();  // nobody takes it on the main menu
  EXPECT_TRUE(panelOpen());
  press(eng::Key::Return);  // the menu's play key: held by the panel
  seconds(1);
  EXPECT_FALSE(shown("Canvas/Level page"));
  pressBack();
  EXPECT_FALSE(panelOpen());
  press(eng::Key::Return);
  seconds(1);
  EXPECT_TRUE(shown("Canvas/Level page"));
}
