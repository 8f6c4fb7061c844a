/*
 * Builds the headless world a level test runs in and drives it the way a player would. Setup
 * installs an in-memory store, then resets the class-wide values, then initialises the menu data,
 * so a test does not inherit what an earlier one left behind. The accessors dereference what the
 * loaded scene has set up, so loadLevel has to succeed before they are used. Taps and keys are
 * injected as input events with a frame run after each, while the two waiting helpers step physics
 * until the game's own flags change.
 */
#include "game/LevelFixture.h"

#include "engine/input/PointerEvent.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "game/ClassWideValues.h"
#include "game/level/Watchvideotoresume.h"

namespace testing_support {

void LevelFixture::SetUp() {
  WorldFixture::SetUp();
  store = std::make_shared<eng::MemoryStore>();
  eng::Store::install(store);
  // The reset comes before Initializedatanow, so that call works on fresh values and the new
  // store.
  resetClassWideValues();
  game::Menupage::Initializedatanow();
}

void LevelFixture::TearDown() {
  WorldFixture::TearDown();
  eng::Store::install(nullptr);
  resetClassWideValues();
}

void LevelFixture::resetClassWideValues() { game::resetClassWideValues(); }

bool LevelFixture::loadLevel(int levelSelected, const char* scene) {
  eng::WorldOptions o = defaultOptions();
  o.contentDir = WS_CONTENT_DIR;
  makeWorld(o);
  // Set before the scene loads, so whatever reads the level while starting up sees the chosen one.
  game::Menupage::Levelselected = levelSelected;
  if (!world().loadSceneNow(scene)) return false;
  // A frame of zero length lets components start without any game time passing.
  frames(1, 0);  // starts
  return true;
}

game::UIcontrol& LevelFixture::ui() { return *game::UIcontrol::obj; }
game::wing& LevelFixture::flyer() { return *game::wing::obj; }
game::Camfollow& LevelFixture::cam() { return *flyer()._camfollow; }
game::Checkcrash& LevelFixture::sensor() {
  return *flyer().Checkcrashobjs.at(0)->getComponent<game::Checkcrash>();
}
game::Watchvideotoresume& LevelFixture::offer() {
  return *ui()._watchvideoset->getComponent<game::Watchvideotoresume>();
}
eng::InputSystem& LevelFixture::input() { return *world().system<eng::InputSystem>(); }

eng::Component& LevelFixture::colliderOf(const std::string& path) {
  auto* c = object(path).getComponent<eng::Collider>();
  if (!c) throw std::runtime_error("no collider on " + path);
  return *c;
}

namespace {

eng::Vec2 centreOf(eng::GameObject& g) {
  auto* rect = g.getComponent<eng::RectTransform>();
  if (!rect) throw std::runtime_error("no rectangle on " + g.name());
  auto c = rect->screenCorners();
  // Two diagonally opposite corners average to the middle of the rectangle.
  return (c[0] + c[2]) * 0.5f;
}

}  // namespace

void LevelFixture::tap(size_t control) { tap(ui().Controls.at(control)->path()); }

void LevelFixture::tap(const std::string& path) {
  eng::Vec2 at = centreOf(object(path));
  input().injectPointer({eng::PointerPhase::Down, 1, at});
  // The press gets a frame of its own, so down and up are handled in separate frames.
  frames(1);
  input().injectPointer({eng::PointerPhase::Up, 1, at});
  frames(1);
}

void LevelFixture::pressKey(eng::Key k) {
  input().injectKey(k, true);
  frames(1);
  input().injectKey(k, false);
  frames(1);
}

void LevelFixture::untilFlight(double maxSeconds) {
  // The default 12 seconds become 600 steps of 0.02 s, which bounds the wait if flight never
  // begins.
  int steps = static_cast<int>(maxSeconds / 0.02);
  for (int i = 0; i < steps && !flyer().Isstartnow; ++i) physicsSteps(1);
  ASSERT_TRUE(flyer().Isstartnow);
}

void LevelFixture::untilControls(double maxSeconds) {
  int steps = static_cast<int>(maxSeconds / 0.02);
  // Waits for both conditions: the controls are shown and the camera's intro is over.
  for (int i = 0; i < steps && !(ui()._Controlset->activeSelf() && !cam().Isintro); ++i) physicsSteps(1);
  ASSERT_TRUE(ui()._Controlset->activeSelf());
}

}  // namespace testing_support
