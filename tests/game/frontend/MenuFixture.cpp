/*
 * Prepares the menu scenes for tests and drives them by input and game time. SetUp puts an empty
 * store and fresh class-wide values in place before load makes a world on them. openMenu and
 * openSuits build on load, waiting out the page slides between calls. The accessors dereference
 * objects of the loaded scene, so a scene must be loaded before they are used.
 */
#include "game/frontend/MenuFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/ui/RectTransform.h"
#include "game/ClassWideValues.h"

namespace testing_support {

void MenuFixture::SetUp() {
  WorldFixture::SetUp();
  store = std::make_shared<eng::MemoryStore>();
  // The store is installed before Initializedatanow, so whatever that reads or writes stays within
  // this test.
  eng::Store::install(store);
  resetClassWideValues();
  game::Menupage::Initializedatanow();
}

void MenuFixture::TearDown() {
  WorldFixture::TearDown();
  eng::Store::install(nullptr);
  resetClassWideValues();
}

void MenuFixture::resetClassWideValues() {
  // The qualifier is needed: the bare name would find this member and recurse without end.
  game::resetClassWideValues();
  eng::Device::reset();
  eng::Device::forceReachability(eng::NetworkReachability::None);  // no test asks the real network
}

void MenuFixture::load(const char* scene) {
  eng::WorldOptions o = defaultOptions();
  o.contentDir = WS_CONTENT_DIR;
  makeWorld(o);
  ASSERT_TRUE(world().loadSceneNow(scene)) << world().lastLoadError();
  frames(1, 0);  // starts
}

void MenuFixture::openMenu() {
  loadMenu();
  seconds(2.5);
}

// The level must be open, since a locked pick leaves the level page up and the suit page closed.
void MenuFixture::openSuits(int level) {
  openMenu();
  menu().Levelsopen();
  seconds(0.7);
  levels().Selectnow(level);
  seconds(0.7);
}

game::Menupage& MenuFixture::menu() { return *game::Menupage::Obj; }
game::Levelselection& MenuFixture::levels() { return *game::Levelselection::Obj; }
game::Upgradepage& MenuFixture::suits() { return *game::Upgradepage::Obj; }
game::Settingspage& MenuFixture::settings() {
  return *object("Canvas/Settings page").getComponent<game::Settingspage>();
}
game::Soundmanager& MenuFixture::sound() { return *game::Soundmanager::Obj; }
eng::InputSystem& MenuFixture::input() { return *world().system<eng::InputSystem>(); }

void MenuFixture::tap(const std::string& path, int pointerId) {
  auto* rect = object(path).getComponent<eng::RectTransform>();
  ASSERT_NE(rect, nullptr) << path;
  auto c = rect->screenCorners();
  // Opposite corners average to the middle: (100, 50) and (300, 90) give (200, 70). Down and up
  // get a frame each, so the input system sees them as separate steps.
  eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
  input().injectPointer({eng::PointerPhase::Down, pointerId, mid});
  frames(1);
  input().injectPointer({eng::PointerPhase::Up, pointerId, mid});
  frames(1);
}

void MenuFixture::press(eng::Key key) {
  input().injectKey(key, true);
  frames(1);
  input().injectKey(key, false);
  frames(1);
}

int MenuFixture::playing(const std::string& clipName) {
  int n = 0;
  for (const auto& v : world().system<eng::AudioSystem>()->voices())
    if (v.clip == clipName) ++n;
  return n;
}

}  // namespace testing_support
