/*
 * Loads the test course with the promotion root already running, then lets a test tap elements and
 * count log lines. loadWithPromotion makes the world first, because the advert settings belong to
 * it, spawns the root and gives it a frame, and only then loads the level. The menu request and
 * the device overrides set on the way are put back by TearDown.
 */
#include "game/promotion/LevelPromotionFixture.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "engine/services/AdServices.h"
#include "engine/ui/RectTransform.h"
#include "game/promotion/MenuSceneRequest.h"
#include "game/promotion/PromotionFixture.h"

namespace testing_support {

void LevelPromotionFixture::loadWithPromotion(int level, const nlohmann::json& fields,
                                              const NetworkSetup& networks) {
  eng::WorldOptions o = defaultOptions();
  o.contentDir = WS_CONTENT_DIR;
  makeWorld(o);
  eng::SimulatedAdSettings& settings = world().system<eng::AdServices>()->simulation().settings();
  // Emptied before the callback below runs, so a network that a test fills there keeps its
  // setting.
  for (auto& n : settings.networks) n.interstitial.fillRate = n.rewardedVideo.fillRate = 0;
  if (networks) networks(settings);
  eng::Device::forceReachability(eng::NetworkReachability::LocalNetwork);
  store->setString("IsGotWelcomeGift", "true");
  game::MenuSceneRequest::claim();
  spawn(promotionRoot(fields));
  frames(1, 0);
  game::Menupage::Levelselected = level;
  ASSERT_TRUE(world().loadSceneNow("Testcourse")) << world().lastLoadError();
  frames(1, 0);  // starts: the HUD asks for its page action
}

void LevelPromotionFixture::TearDown() {
  LevelFixture::TearDown();
  game::MenuSceneRequest::reset();
  eng::Device::reset();
}

void LevelPromotionFixture::tap(const std::string& path) {
  auto* rect = object(path).getComponent<eng::RectTransform>();
  ASSERT_NE(rect, nullptr) << path;
  auto c = rect->screenCorners();
  // Corners 0 and 2 are opposite, so their average is the centre: (100, 40) and (300, 80) give
  // (200, 60).
  eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
  input().injectPointer({eng::PointerPhase::Down, -1, mid});
  frames(1);
  input().injectPointer({eng::PointerPhase::Up, -1, mid});
  frames(1);
}

int LevelPromotionFixture::count(const std::string& part) const {
  // Counts matching lines, not occurrences within a line.
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                        [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

}  // namespace testing_support
