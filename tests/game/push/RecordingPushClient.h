#pragma once
// A push client for the controller's tests: it records every request, answers ids and posts on
// the next update as the test scripts it (with or without a push token, success or failure,
// or not at all), and counts tray clearings.
#include <deque>
#include <vector>

#include "engine/services/PushClient.h"

namespace testing_support {

class RecordingPushClient final : public eng::PushClient {
 public:
  static constexpr const char* kPlayer = "5f2b8c1e-0000-4000-8000-00000000beef";

  bool registered = true;  // false: the ids answer has no push token
  bool holdIds = false;    // true: the ids answer never comes
  std::deque<bool> answers;  // one per post, taken in order; true: success. Empty: success
  std::vector<eng::PushRequest> requests;
  std::string appId;
  bool started = false;
  int clears = 0;

  void setLogLevel(eng::PushLogLevel, eng::PushLogLevel) override {}
  void setInFocusDisplaying(eng::PushDisplay) override {}
  void addPermissionObserver(std::function<void(const eng::PushPermissionChange&)>) override {}
  void addSubscriptionObserver(std::function<void(const eng::PushSubscriptionChange&)>) override {}
  void addEmailSubscriptionObserver(std::function<void(const eng::PushEmailChange&)>) override {}
  eng::PushState getPermissionSubscriptionState() override { return {"Authorized", {true, kPlayer}}; }
  void idsAvailable(eng::PushIdsHandler fn) override;
  void postNotification(const eng::PushRequest& request, eng::PushResponseHandler onSuccess,
                        eng::PushResponseHandler onFailure) override;
  void clearOneSignalNotifications() override { ++clears; }
  void update() override;

 protected:
  void init(const std::string& id, eng::PushReceivedHandler, eng::PushOpenedHandler) override {
    appId = id;
    started = true;
  }

 private:
  std::vector<std::function<void()>> due_;
};

}  // namespace testing_support
