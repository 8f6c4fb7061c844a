#pragma once
// A push client that posts each notification request to a push service's REST endpoint: a
// JSON POST over the world's web requests (https, peer checks on, the web system's timeouts,
// no redirects), the request's members as given with the app id added last. An authorisation
// header, when WS_PUSH_AUTH is set, is read from the environment at each post and never kept,
// shown or logged. The device's player id comes from WS_PUSH_PLAYER_ID; without one the
// device counts as not registered. Delivery and opening happen on the phone, not here.
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/services/AdEventQueue.h"
#include "engine/services/PushClient.h"

namespace eng {

class World;

class RestPushClient final : public PushClient {
 public:
  static constexpr const char* kAuthVariable = "WS_PUSH_AUTH";
  static constexpr const char* kPlayerIdVariable = "WS_PUSH_PLAYER_ID";
  static constexpr const char* kContentType = "Content-Type: application/json; charset=utf-8";

  RestPushClient(World& world, std::string endpoint);
  ~RestPushClient() override;

  void setLogLevel(PushLogLevel, PushLogLevel) override {}
  void setInFocusDisplaying(PushDisplay) override {}
  void addPermissionObserver(std::function<void(const PushPermissionChange&)>) override {}
  void addSubscriptionObserver(std::function<void(const PushSubscriptionChange&)>) override {}
  void addEmailSubscriptionObserver(std::function<void(const PushEmailChange&)>) override {}
  PushState getPermissionSubscriptionState() override;
  void idsAvailable(PushIdsHandler fn) override;
  void postNotification(const PushRequest& request, PushResponseHandler onSuccess,
                        PushResponseHandler onFailure) override;
  void clearOneSignalNotifications() override {}
  void update() override;
  void shutdown() override;

  const std::string& endpoint() const { return endpoint_; }

 protected:
  void init(const std::string& appId, PushReceivedHandler received, PushOpenedHandler opened) override;

 private:
  struct Post {
    WebRequest request;
    PushResponseHandler onSuccess, onFailure;
  };
  std::string playerId() const;
  void later(std::function<void()> fn);

  World& world_;
  std::string endpoint_;
  std::string appId_;
  std::vector<std::unique_ptr<Post>> posts_;
  AdEventQueue pending_;
};

}  // namespace eng
