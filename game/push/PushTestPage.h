#pragma once
// The developer page of the push reminders ("PushController" scene): its button posts one
// test reminder through NotificationController, due after the given seconds; back returns to
// the ad adapter's test page. Reached only from that page, never in normal play.
#include "engine/core/Component.h"

namespace game {

class PushTestPage : public eng::Component {
  WS_COMPONENT(PushTestPage)
 public:
  static constexpr const char* kScene = "PushController";
  static constexpr const char* kBackScene = "AdsCheckSample";

  void sendTestNotification(int seconds);
  void BackClick();
};

}  // namespace game
