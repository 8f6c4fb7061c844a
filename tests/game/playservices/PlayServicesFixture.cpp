/*
 * Plays several launches of the game inside a single test. The store and the records folder are
 * set up once per test while each run replaces the world, so what one run saved is what the next
 * one finds. A run begins with startRun, which builds the world through newWorld and plays on to
 * the menu; taps and log searches then work on that world.
 */
#include "game/playservices/PlayServicesFixture.h"

#include <unistd.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/Menupage.h"
#include "game/promotion/MenuSceneRequest.h"

namespace testing_support {

void PlayServicesFixture::SetUp() {
  PromotionFixture::SetUp();
  store = std::make_shared<eng::MemoryStore>();  // a first launch: nothing written yet
  eng::Store::install(store);
  // The process id keeps test processes running side by side apart. Tests of one process share the
  // name, hence the removal before use.
  folder = std::filesystem::path(::testing::TempDir()) / ("ws-playservices-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
}

void PlayServicesFixture::TearDown() {
  PromotionFixture::TearDown();
  std::filesystem::remove_all(folder);
}

void PlayServicesFixture::newWorld() {
  dropWorld();  // the earlier run's world goes before its values are reset
  resetClassWideValues();
  eng::Device::forceReachability(eng::NetworkReachability::None);
  // A class-wide value: it has to be set before the world is made, and is cleared again right
  // after.
  eng::GamesServices::RecordsFile = (folder / eng::GamesServices::kRecordsFileName).string();
  eng::WorldOptions o = defaultOptions();
  o.contentDir = WS_CONTENT_DIR;
  makeWorld(o);
  eng::GamesServices::RecordsFile.clear();
  games().setHeadlessAnswer(eng::SignInAnswer::Player);
  // Reads now at each call, so a test can move the time within a run.
  games().setClock([this] { return now; });
  log.clear();
}

void PlayServicesFixture::startRun() {
  newWorld();
  ASSERT_TRUE(world().loadSceneNow("Start")) << world().lastLoadError();
  frames(1, 0);
  if (object(kWelcomeGift).activeSelf()) {
    seconds(1);  // the pop-up has dropped in
    tap(std::string(kWelcomeGift) + "/PopUp/ClaimBtn");
  }
  seconds(8.1);
  ASSERT_EQ(world().activeSceneName(), "Menu");
  seconds(2.5);
}

eng::LocalGamesService& PlayServicesFixture::games() { return *world().system<eng::GamesServices>()->local(); }

void PlayServicesFixture::tap(const std::string& path) {
  auto* rect = object(path).getComponent<eng::RectTransform>();
  ASSERT_NE(rect, nullptr) << path;
  auto c = rect->screenCorners();
  // Halfway between opposite corners: (0, 0) and (200, 100) give (100, 50).
  eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
  auto* input = world().system<eng::InputSystem>();
  input->injectPointer({eng::PointerPhase::Down, -1, mid});
  frames(1);
  input->injectPointer({eng::PointerPhase::Up, -1, mid});
  frames(1);
}

int PlayServicesFixture::lineOf(const std::string& part) const {
  for (size_t i = 0; i < log.lines().size(); ++i)
    if (log.lines()[i].find(part) != std::string::npos) return static_cast<int>(i);
  return -1;
}

}  // namespace testing_support
