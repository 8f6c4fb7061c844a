/*
 * Builds the pieces the push tests share, from clock and recording handlers to a well-formed
 * request and a tap on the banner.
 */
#include "engine/services/PushTestSupport.h"

#include "engine/services/AdTestSupport.h"

namespace pushtest {

eng::DateTime christmasEve() { return *eng::DateTime::fromCivil(2026, 12, 24, 14, 0, 0); }

std::shared_ptr<eng::ManualWallClock> manualClock(eng::World& world, eng::DateTime start) {
  auto clock = std::make_shared<eng::ManualWallClock>(start);
  // The clock is returned even when the world has no push services; it then simply drives nothing.
  if (auto* push = world.system<eng::PushServices>()) push->setClock(clock);
  return clock;
}

void start(eng::PushClient& client, Heard& heard, const std::string& appId) {
  client.startInit(appId)
      .handleNotificationReceived([&heard](const eng::PushNotification& n) { heard.received.push_back(n); })
      .handleNotificationOpened([&heard](const eng::PushNotification& n) { heard.opened.push_back(n); })
      .endInit();
}

eng::PushRequest reminderFor(const std::string& playerId, eng::DateTime due, const std::string& text,
                             const char* coins) {
  eng::PushRequest r = eng::PushRequest::object();
  // Without coins the member is left out altogether rather than set to null.
  if (coins) r["data"] = {{"coins", coins}};
  r["contents"] = {{"en", text}};
  r["include_player_ids"] = eng::PushRequest::array({playerId});
  r["send_after"] = due.formatUniversalFull();
  return r;
}

bool tapBanner(eng::World& world, const std::string& part) {
  return adtest::tapElement(world, "Notification banner/" + part);
}

}  // namespace pushtest
