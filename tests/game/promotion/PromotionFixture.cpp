#include "game/promotion/PromotionFixture.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "game/frontend/Menupage.h"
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

void PromotionFixture::TearDown() {
  WorldFixture::TearDown();
  eng::Store::install(nullptr);
  resetClassWideValues();
}

void PromotionFixture::resetClassWideValues() {
  game::Menupage::Levelselected = 1;
  game::Menupage::Islevelcomplete = false;
  game::MenuSceneRequest::reset();
  eng::Device::reset();
}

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

int PromotionFixture::count(const std::string& part) const {
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                        [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

}  // namespace testing_support
