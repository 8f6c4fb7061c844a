/*
 * Sets up and clears away the state that outlives a single world, and drives the promotion root
 * through input and log lines. The store and the device values are in place before a test spawns
 * the root, because its start already runs inside spawnAdManager.
 */
#include "game/promotion/PromotionFixture.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "engine/ui/RectTransform.h"
#include "game/ClassWideValues.h"
#include "game/promotion/MenuSceneRequest.h"

namespace testing_support {

void PromotionFixture::SetUp() {
  WorldFixture::SetUp();
  store = std::make_shared<eng::MemoryStore>();
  eng::Store::install(store);
  resetClassWideValues();
  eng::Device::forceReachability(eng::NetworkReachability::LocalNetwork);
  store->setString("IsGotWelcomeGift", "true");
  game::MenuSceneRequest::claim();
}

// The world goes first, while the store it used is still installed.
void PromotionFixture::TearDown() {
  WorldFixture::TearDown();
  eng::Store::install(nullptr);
  resetClassWideValues();
}

// The game:: prefix matters: without it the method would call itself without end.
void PromotionFixture::resetClassWideValues() {
  game::resetClassWideValues();
  eng::Device::reset();
}

// Given fields are merged over the AdManager entry, so a key that is already there is replaced.
nlohmann::json promotionRoot(const nlohmann::json& fields) {
  nlohmann::json manager = {{"type", "AdManager"}};
  manager.update(fields);
  nlohmann::json root = {{"name", "Promotion"},
                         {"components", {{{"type", "KeepAcrossScenes"}}, manager, {{"type", "AdController"}},
                                         {{"type", "WebViewController"}}}}};
  return nlohmann::json{{"objects", nlohmann::json::array({root})}};
}

game::AdManager& PromotionFixture::spawnAdManager(const nlohmann::json& fields) {
  spawn(promotionRoot(fields));
  frames(1, 0);  // starts
  return ads();
}

// Counts matching lines, so a line that holds the text twice adds one.
int PromotionFixture::count(const std::string& part) const {
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                        [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

void PromotionFixture::tap(const std::string& path) {
  auto* rect = object(path).getComponent<eng::RectTransform>();
  ASSERT_NE(rect, nullptr) << path;
  auto c = rect->screenCorners();
  // Corners 0 and 2 are opposite: (100, 50) and (300, 150) give (200, 100).
  const eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
  input().injectPointer({eng::PointerPhase::Down, -1, mid});
  frames(1);
  input().injectPointer({eng::PointerPhase::Up, -1, mid});
  frames(1);
}

void PromotionFixture::press(eng::Key key) {
  input().injectKey(key, true);
  frames(1);
  input().injectKey(key, false);
  frames(1);
}

}  // namespace testing_support
