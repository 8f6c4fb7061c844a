#pragma once
// What a push client and its caller exchange: notifications as delivered and opened, the
// device's ids, the answers to a post, and the state changes its observers hear of.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

enum class PushLogLevel { None = 0, Fatal, Error, Warn, Info, Debug, Verbose };
// How a notification that arrives while the game is in front shows.
enum class PushDisplay { None = 0, InAppAlert, Notification };

struct PushNotification {
  std::string id;
  std::string body;
  PushDisplay displayType = PushDisplay::Notification;
  nlohmann::json additionalData;  // an object with string keys, or null when it carries none
};

struct PushIds {
  std::string userId;
  std::optional<std::string> pushToken;  // absent: the device is not registered
};

// A post's answer as the service gave it (or as the client describes a failure).
struct PushResponse {
  nlohmann::json body = nlohmann::json::object();
};

struct PushSubscriptionState {
  bool subscribed = false;
  std::string userId;
};
struct PushSubscriptionChange {
  PushSubscriptionState from, to;
};
struct PushPermissionChange {
  std::string fromStatus, toStatus;
};
struct PushEmailChange {
  std::string fromStatus, toStatus;
  std::string emailUserId, emailAddress;
};
struct PushState {
  std::string permissionStatus;
  PushSubscriptionState subscription;
};

using PushReceivedHandler = std::function<void(const PushNotification&)>;
using PushOpenedHandler = std::function<void(const PushNotification&)>;
using PushResponseHandler = std::function<void(const PushResponse&)>;
using PushIdsHandler = std::function<void(const PushIds&)>;

// The request members in the order they were built.
using PushRequest = nlohmann::ordered_json;

}  // namespace eng
