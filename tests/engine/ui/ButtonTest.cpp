// Buttons: a tap calls the bindings named in the scene file and the C++ listeners, only while
// usable; the target graphic shows normal, pressed and greyed looks; bad bindings fail the load.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "harness/Probe.h"

using namespace eng;
using testing_support::Probe;

namespace {

// Builds a small JSON scene around a given list of click bindings, loads it under the fixture's
// canvas and drives the button with simulated pointers. Menu carries the probe that the bindings
// call, Play is the button, and Plain has no components, so a binding aimed at it finds no probe.
// A test calls loadOk() first to fill button_ and menu_, then acts and reads the probe's fields,
// the shared journal or the image's tint. The test of broken bindings calls load() directly and
// reads the world's last error.
std::string buttonScene(const std::string& bindings) {
  return R"({"objects":[
    {"name":"Menu","components":[{"type":"Probe","label":"menu"}]},
    {"name":"Plain"},
    {"name":"Play","components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],"anchoredPosition":[300,300],"sizeDelta":[200,100]},
      {"type":"Image","color":[0.2,0.4,1,1]},
      {"type":"Button","onClick":)" + bindings + R"(}]}]})";
}

class ButtonTest : public uitest::UiFixture {
 protected:
  // Loads the scene under the canvas; false with the load error when it fails.
  bool load(const std::string& bindings) {
    return world().instantiateJson(nlohmann::json::parse(buttonScene(bindings)), "inline",
                                   &canvas()) != nullptr;
  }
  // Kept apart from load() because gtest's ASSERT macros return without a value and so compile
  // only in a void function; load() has to hand back its bool.
  void loadOk(const std::string& bindings) {
    ASSERT_TRUE(load(bindings)) << world().lastLoadError();
    button_ = object("Canvas/Play").getComponent<Button>();
    menu_ = object("Canvas/Menu").getComponent<Probe>();
    frames(1);  // past the starts
    // Whatever the start-up frame wrote is dropped, so a test can compare the journal with exactly
    // what its own taps caused.
    testing_support::journal().clear();
  }
  Image& image() { return *object("Canvas/Play").getComponent<Image>(); }

  const Vec2 kOn{300, 300};
  const Vec2 kOff{800, 800};
  Button* button_ = nullptr;
  Probe* menu_ = nullptr;
};

const char* kPingWith7 = R"([{"target":{"ref":"Menu"},"component":"Probe","op":"PingWith","arg":7}])";

}  // namespace

TEST_F(ButtonTest, ATapCallsTheBoundOperationWithItsArgumentThenTheListeners) {
  loadOk(R"([{"target":{"ref":"Menu"},"component":"Probe","op":"PingWith","arg":7},
             {"target":{"ref":"Menu"},"component":"Probe","op":"Ping"}])");
  std::vector<std::string> order;
  // The listener notes the ping count at the moment it runs. "listener:1" therefore proves that
  // the Ping binding had already run; listeners called first would have noted 0.
  button_->onClick.subscribe([&] { order.push_back("listener:" + std::to_string(menu_->pings)); });
  tap(0, kOn);
  EXPECT_EQ(menu_->intArg, 7);
  EXPECT_EQ(menu_->pings, 1);
  // The journal keeps the order of the entries in the scene: PingWith comes first with its 7, then
  // Ping. PingWith does not count as a ping, which is why pings is 1 and not 2.
  EXPECT_EQ(testing_support::journal(), (std::vector<std::string>{"menu:ping7", "menu:ping"}));
  EXPECT_EQ(order, (std::vector<std::string>{"listener:1"}));
}

TEST_F(ButtonTest, OnlyDownAndUpOnTheButtonClick) {
  loadOk(kPingWith7);
  int clicks = 0;
  button_->onClick.subscribe([&] { ++clicks; });
  down(0, kOn);
  up(0, kOff);  // slid off before lifting
  down(0, kOff);
  up(0, kOn);   // came from elsewhere
  EXPECT_EQ(clicks, 0);
  down(0, kOn);
  // Leaving the button does not cancel the press for good: what counts is where the finger is when
  // it lifts, so this round trip gives exactly one click.
  move(0, kOff);
  move(0, kOn);  // back on before lifting
  up(0, kOn);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AButtonThatIsNotUsableDoesNotClickAndLooksGreyed) {
  loadOk(kPingWith7);
  // The cases share one button, so each enable must undo its own disable, or the next case would
  // start with a button that is still greyed. The lambdas capture nothing, which lets them convert
  // to plain function pointers.
  struct Case {
    const char* what;
    void (*disable)(GameObject& play);
    void (*enable)(GameObject& play);
  };
  const Case kCases[] = {
      {"interactable off", [](GameObject& p) { p.getComponent<Button>()->interactable = false; },
       [](GameObject& p) { p.getComponent<Button>()->interactable = true; }},
      {"a canvas group above says no", [](GameObject& p) { p.addComponent<CanvasGroup>().interactable = false; },
       [](GameObject& p) { p.getComponent<CanvasGroup>()->interactable = true; }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    GameObject& play = object("Canvas/Play");
    c.disable(play);
    frames(1);
    tap(0, kOn);
    // Zero means that the binding did not run, since a click would leave 7 here. This relies on
    // the reset at the end of the loop body.
    EXPECT_EQ(menu_->intArg, 0);
    EXPECT_EQ(image().tint(), button_->disabledColor);
    Color shown = image().effectiveColor();
    // The shown colour is the image's own colour times the tint. The scene gives blue 1 and alpha
    // 1, so the results are the tint's own factors, 0.784 and 0.5.
    EXPECT_NEAR(shown.b, 1 * 0.784f, 1e-4f);
    EXPECT_NEAR(shown.a, 0.5f, 1e-4f);
    c.enable(play);
    frames(1);
    EXPECT_EQ(image().tint(), button_->normalColor);
    tap(0, kOn);
    EXPECT_EQ(menu_->intArg, 7);
    menu_->intArg = 0;
  }
}

TEST_F(ButtonTest, ThePressedLookShowsWhileTheFingerIsDownOnTheButton) {
  loadOk(kPingWith7);
  EXPECT_EQ(image().tint(), button_->normalColor);
  down(0, kOn);
  EXPECT_TRUE(button_->isPressed());
  EXPECT_EQ(image().tint(), button_->pressedColor);
  move(0, kOff);
  // The look follows the finger, not just the press: sliding off restores the normal tint while
  // the finger is still down, and sliding back brings the pressed one.
  EXPECT_EQ(image().tint(), button_->normalColor);
  move(0, kOn);
  EXPECT_EQ(image().tint(), button_->pressedColor);
  up(0, kOn);
  EXPECT_EQ(image().tint(), button_->normalColor);
}

TEST_F(ButtonTest, ButtonsWorkWhileTheGameIsPaused) {
  loadOk(kPingWith7);
  timeScale(0);
  tap(0, kOn);
  EXPECT_EQ(menu_->intArg, 7);
}

TEST_F(ButtonTest, ABadBindingFailsTheLoadNamingFileObjectAndName) {
  struct Bad {
    const char* what;
    const char* bindings;
    // Fragments that must all occur in the error, in whatever order, so the wording around them
    // can change without breaking the test.
    std::vector<std::string> mustMention;
  };
  // Each list has a single entry with one thing wrong. The misspelt key must be an error too; if
  // it were ignored, the operation would run without the argument its author wrote.
  const Bad kBad[] = {
      {"unknown operation", R"([{"target":{"ref":"Menu"},"component":"Probe","op":"Explode","arg":1}])",
       {"inline", "Play", "Button.onClick", "entry 0", "Explode", "Probe"}},
      {"unknown component type", R"([{"target":{"ref":"Menu"},"component":"Ghost","op":"Ping"}])",
       {"inline", "Play", "Button.onClick", "Ghost"}},
      {"target lacks the component", R"([{"target":{"ref":"Plain"},"component":"Probe","op":"Ping"}])",
       {"inline", "Play", "Button.onClick", "Plain", "Probe"}},
      {"dangling target", R"([{"target":{"ref":"Nowhere"},"component":"Probe","op":"Ping"}])",
       {"inline", "Play", "Button.onClick", "Nowhere"}},
      {"no operation given", R"([{"target":{"ref":"Menu"},"component":"Probe"}])",
       {"Play", "Button.onClick", "op"}},
      {"a misspelt key", R"([{"target":{"ref":"Menu"},"component":"Probe","op":"Ping","argument":2}])",
       {"Play", "argument"}},
  };
  for (const Bad& b : kBad) {
    SCOPED_TRACE(b.what);
    // Menu and Plain stand before the faulty button in the scene, so a load that gave up halfway
    // without cleaning up would leave a higher count.
    size_t before = world().objectCount();
    EXPECT_FALSE(load(b.bindings));
    const std::string& err = world().lastLoadError();
    for (const auto& part : b.mustMention) EXPECT_NE(err.find(part), std::string::npos) << err;
    EXPECT_EQ(world().objectCount(), before);
  }
}

// An instance's "set" replaces its template's lists of references and of click bindings; the
// template's own entries, written for the storage the override frees, must not be resolved.
TEST_F(ButtonTest, AnInstanceOverridingItsTemplatesListsUsesItsOwnEntries) {
  // The keys under "set" are paths inside the instance: "" is its root and "Go" a child.
  // References start from the instance's own name, as in "Menu/B". B is listed twice on purpose,
  // so a list that dropped duplicates or changed the order would show.
  const char* scene = R"({"objects":[{"template":"panel","name":"Menu","set":{
    "":{"Probe":{"others":[{"ref":"Menu/B"},{"ref":"Menu/A"},{"ref":"Menu/B"}]}},
    "Go":{"Button":{"onClick":[
      {"target":{"ref":"Menu/B"},"component":"Probe","op":"PingWith","arg":1},
      {"target":{"ref":"Menu/B"},"component":"Probe","op":"PingWith","arg":2},
      {"target":{"ref":"Menu/A"},"component":"Probe","op":"Ping"}]}}}}]})";
  ASSERT_NE(world().instantiateJson(nlohmann::json::parse(scene), "inline", &canvas()), nullptr)
      << world().lastLoadError();
  GameObject& a = object("Canvas/Menu/A");
  GameObject& b = object("Canvas/Menu/B");
  auto& others = object("Canvas/Menu").getComponent<Probe>()->others;
  ASSERT_EQ(others.size(), 3u);
  EXPECT_EQ(others[0].get(), &b);
  EXPECT_EQ(others[1].get(), &a);
  EXPECT_EQ(others[2].get(), &b);

  frames(1);
  testing_support::journal().clear();
  tap(0, kOn);
  // Three entries and no more: a template binding that survived the override would add a call of
  // its own.
  EXPECT_EQ(testing_support::journal(), (std::vector<std::string>{"b:ping1", "b:ping2", "a:ping"}));
}
