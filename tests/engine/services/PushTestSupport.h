#pragma once
// Shared by the push tests: the world's push services on a calendar clock the test sets, the
// local scheduler started with handlers that record what reached them, and taps on the
// notification banner's buttons through the input system.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/services/LocalPushScheduler.h"
#include "engine/services/PushServices.h"

namespace pushtest {

// 24 December 2026 14:00:00 UTC, a Thursday.
eng::DateTime christmasEve();

// The world's push services on a manual clock at `start`; the clock is returned.
std::shared_ptr<eng::ManualWallClock> manualClock(eng::World& world, eng::DateTime start = christmasEve());

struct Heard {
  std::vector<eng::PushNotification> received, opened;
};
// Starts `client` for an app with handlers that record into `heard`.
void start(eng::PushClient& client, Heard& heard, const std::string& appId = "app");

// A request for this device, due at `due` (UTC).
eng::PushRequest reminderFor(const std::string& playerId, eng::DateTime due, const std::string& text,
                             const char* coins = nullptr);

// The banner's "Banner" or "Banner/Close button" tapped; false when it is not showing.
bool tapBanner(eng::World& world, const std::string& part = "Banner");

}  // namespace pushtest
