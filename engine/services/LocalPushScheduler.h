#pragma once
// The embedded push client: a scheduler on this machine that takes posted reminders as a push
// service would (validated, addressed to this device's own id), keeps them in its own SQLite
// file, and delivers each due one into the tray, shown as the notification banner. Due
// reminders are looked for once the handlers are set and then once a second of the wall
// clock, so a reminder that fell due while the game was closed arrives at the next start.
// An open is reported once per reminder: it is marked opened before the handler runs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/services/AdEventQueue.h"
#include "engine/services/PushBanner.h"
#include "engine/services/PushClient.h"
#include "engine/services/PushReminderStore.h"

namespace eng {

class World;

class LocalPushScheduler final : public PushClient {
 public:
  static constexpr std::int64_t kCheckEvery = 1;  // seconds of the wall clock

  // `path`: the reminder file, empty for one in memory. `registered`: false gives no push token.
  LocalPushScheduler(World& world, std::shared_ptr<WallClock> clock, const std::string& path, bool registered = true);
  ~LocalPushScheduler() override;

  void setLogLevel(PushLogLevel logLevel, PushLogLevel visualLevel) override;
  void setInFocusDisplaying(PushDisplay mode) override { display_ = mode; }
  void addPermissionObserver(std::function<void(const PushPermissionChange&)> fn) override;
  void addSubscriptionObserver(std::function<void(const PushSubscriptionChange&)> fn) override;
  void addEmailSubscriptionObserver(std::function<void(const PushEmailChange&)> fn) override;
  PushState getPermissionSubscriptionState() override;
  void idsAvailable(PushIdsHandler fn) override;
  void postNotification(const PushRequest& request, PushResponseHandler onSuccess,
                        PushResponseHandler onFailure) override;
  void clearOneSignalNotifications() override;
  void update() override;
  void shutdown() override;

  // The banner's buttons, for players and tests alike.
  void open(std::int64_t id);
  void dismiss(std::int64_t id);

  PushBanner& banner() { return banner_; }
  PushReminderStore& reminders() { return store_; }
  const std::string& playerId() const { return playerId_; }
  bool started() const { return started_; }
  const std::string& appId() const { return appId_; }

 protected:
  void init(const std::string& appId, PushReceivedHandler received, PushOpenedHandler opened) override;

 private:
  void later(std::function<void()> fn);
  void deliverDue();
  void show(const PushReminder& r);
  PushNotification notificationOf(const PushReminder& r) const;

  World& world_;
  std::shared_ptr<WallClock> clock_;
  PushReminderStore store_;
  bool registered_;
  std::string playerId_;
  std::string appId_;
  PushReceivedHandler received_;
  PushOpenedHandler opened_;
  PushDisplay display_ = PushDisplay::Notification;
  std::vector<std::function<void(const PushSubscriptionChange&)>> subscriptionObservers_;
  AdEventQueue pending_;
  PushBanner banner_;
  std::optional<DateTime> nextCheck_;
  bool started_ = false;
};

}  // namespace eng
