#pragma once
// The push reminders' controller on its persistent root as the start scene places it, with an
// in-memory store, the calendar clock at 24 December 2026 14:00 (local time equal to UTC), and
// either the local scheduler or a recording client. A restart makes a new world on the same
// store with the class-wide values of a fresh run.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/services/LocalPushScheduler.h"
#include "game/promotion/PromotionFixture.h"
#include "game/push/NotificationController.h"
#include "game/push/RecordingPushClient.h"

namespace testing_support {

struct Reminder {
  std::string text;
  int kind = 0;  // NotificationController::RewardType
  int coins = 0;
};

class PushControllerFixture : public PromotionFixture {
 protected:
  void SetUp() override;

  // The controller's root with these reminders (and other scene values), not started yet.
  game::NotificationController& spawnController(const std::vector<Reminder>& reminders,
                                                const nlohmann::json& fields = nlohmann::json::object());
  game::NotificationController& controller() { return *game::NotificationController::instance; }
  // A recording client in place of the local scheduler.
  RecordingPushClient& recording();
  eng::LocalPushScheduler& scheduler();
  // As the remote configuration starts it, then a few frames for the answers.
  void startPush();
  // A new world on the same store and clock, as the next start of the game.
  void restart();
  // An empty store in place of the current one (the coin total as at set-up).
  void freshStore();

  // "NotificationTime" as saved, read back; nullopt when absent or unreadable.
  std::optional<eng::DateTime> savedTime();
  void saveTime(double hoursFromNow);
  // Hours from now (the clock's local time) to `t`.
  double hoursTo(eng::DateTime t) const;
  // Due times of the pending reminders of the local scheduler, in hours from now.
  std::vector<double> pendingHours();
  int coins();

  std::shared_ptr<eng::ManualWallClock> clock;
  RecordingPushClient* recorder = nullptr;
};

const std::vector<Reminder>& threeReminders();  // None, Coins 150, None

}  // namespace testing_support
