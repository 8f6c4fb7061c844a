#pragma once
// A push-notification service's client, as the game uses it: start-up with an app id and two
// handlers, the in-focus display mode, observers, the device's ids, posting a notification
// request, clearing the tray. Every callback arrives on the main thread in a later frame than
// the call that caused it, never inside it.
#include <string>

#include "engine/services/PushTypes.h"

namespace eng {

class PushClient;

// Collects the handlers between beginning and ending the start-up.
class PushInitBuilder {
 public:
  PushInitBuilder(PushClient& client, std::string appId) : client_(&client), appId_(std::move(appId)) {}
  PushInitBuilder& handleNotificationReceived(PushReceivedHandler h) {
    received_ = std::move(h);
    return *this;
  }
  PushInitBuilder& handleNotificationOpened(PushOpenedHandler h) {
    opened_ = std::move(h);
    return *this;
  }
  void endInit();

 private:
  PushClient* client_;
  std::string appId_;
  PushReceivedHandler received_;
  PushOpenedHandler opened_;
};

class PushClient {
 public:
  virtual ~PushClient() = default;

  virtual void setLogLevel(PushLogLevel logLevel, PushLogLevel visualLevel) = 0;
  // `senderId` is a sender project number, empty for none.
  PushInitBuilder startInit(const std::string& appId, const std::string& senderId = {}) {
    senderId_ = senderId;
    return PushInitBuilder(*this, appId);
  }
  virtual void setInFocusDisplaying(PushDisplay mode) = 0;
  virtual void addPermissionObserver(std::function<void(const PushPermissionChange&)> fn) = 0;
  virtual void addSubscriptionObserver(std::function<void(const PushSubscriptionChange&)> fn) = 0;
  virtual void addEmailSubscriptionObserver(std::function<void(const PushEmailChange&)> fn) = 0;
  virtual PushState getPermissionSubscriptionState() = 0;
  virtual void idsAvailable(PushIdsHandler fn) = 0;
  virtual void postNotification(const PushRequest& request, PushResponseHandler onSuccess,
                                PushResponseHandler onFailure) = 0;
  virtual void clearOneSignalNotifications() = 0;

  // Once a frame, on the main thread: delivers what is due.
  virtual void update() {}
  virtual void shutdown() {}

  static std::string serialize(const nlohmann::json& value) { return value.dump(); }
  static std::string serialize(const PushRequest& value) { return value.dump(); }

 protected:
  friend class PushInitBuilder;
  virtual void init(const std::string& appId, PushReceivedHandler received, PushOpenedHandler opened) = 0;
  const std::string& senderId() const { return senderId_; }

 private:
  std::string senderId_;
};

inline void PushInitBuilder::endInit() { client_->init(appId_, std::move(received_), std::move(opened_)); }

}  // namespace eng
