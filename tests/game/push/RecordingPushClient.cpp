/*
 * Queues each answer as a function and runs it on a later update, so the controller's handlers are
 * not called from inside its own request.
 */
#include "game/push/RecordingPushClient.h"

namespace testing_support {

void RecordingPushClient::idsAvailable(eng::PushIdsHandler fn) {
  if (holdIds) return;
  eng::PushIds ids{kPlayer, std::nullopt};
  if (registered) ids.pushToken = "token";
  due_.push_back([fn, ids] { fn(ids); });
}

void RecordingPushClient::postNotification(const eng::PushRequest& request, eng::PushResponseHandler onSuccess,
                                           eng::PushResponseHandler onFailure) {
  requests.push_back(request);
  bool ok = answers.empty() || answers.front();
  if (!answers.empty()) answers.pop_front();
  eng::PushResponse r;
  if (ok) r.body = {{"id", std::to_string(requests.size())}};
  else r.body = {{"errors", {"refused by the test"}}};
  due_.push_back([fn = ok ? onSuccess : onFailure, r] {
    if (fn) fn(r);
  });
}

void RecordingPushClient::update() {
  // Taken out before running, because a handler may post again. That answer then lands in the
  // emptied queue and waits for the next update.
  auto due = std::move(due_);
  due_.clear();
  for (auto& fn : due) fn();
}

}  // namespace testing_support
