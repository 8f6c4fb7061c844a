/*
 * Posts notification requests to the endpoint and hands the service's answers back to the callers'
 * handlers. A post waits in posts_ until update finds its request done, while answers about ids
 * wait in pending_, so handlers run from update and not inside the call that asked. update
 * therefore has to run for anyone to hear back, and shutdown drops both lists without calling the
 * handlers left in them.
 */
#include "engine/services/RestPushClient.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/WebSystem.h"
#include "engine/services/PushServiceAnswer.h"

namespace eng {

RestPushClient::RestPushClient(World& world, std::string endpoint) : world_(world), endpoint_(std::move(endpoint)) {}

RestPushClient::~RestPushClient() = default;

void RestPushClient::init(const std::string& appId, PushReceivedHandler, PushOpenedHandler) {
  appId_ = appId;
  Log::infof("push: notifications are posted to ", endpoint_, " for app ", appId_);
}

std::string RestPushClient::playerId() const {
  const char* id = std::getenv(kPlayerIdVariable);
  return id ? id : "";
}

PushState RestPushClient::getPermissionSubscriptionState() {
  std::string id = playerId();
  return {id.empty() ? "NotDetermined" : "Authorized", {!id.empty(), id}};
}

// With the frame count at 10, a call inside the frame is stamped 10 and a call between frames 9.
void RestPushClient::later(std::function<void()> fn) {
  // Posted between frames, it belongs to the frame just run, so the next one may deliver it.
  const long long frame = world_.time().frameCount - (world_.inFrame() ? 0 : 1);
  pending_.post(world_.time().realTime, frame, std::move(fn));
}

void RestPushClient::idsAvailable(PushIdsHandler fn) {
  if (!fn) return;
  PushIds ids{playerId(), std::nullopt};
  // The player id doubles as the push token, so a caller sees a token exactly when an id is set.
  if (!ids.userId.empty()) ids.pushToken = ids.userId;
  later([fn = std::move(fn), ids] { fn(ids); });
}

void RestPushClient::postNotification(const PushRequest& request, PushResponseHandler onSuccess,
                                      PushResponseHandler onFailure) {
  PushRequest body = request;
  body["app_id"] = appId_;
  std::vector<std::string> headers = {kContentType};
  if (const char* auth = std::getenv(kAuthVariable); auth && *auth) headers.push_back(std::string("Authorization: ") + auth);
  auto post = std::make_unique<Post>();
  post->onSuccess = std::move(onSuccess);
  post->onFailure = std::move(onFailure);
  if (auto* web = world_.system<WebSystem>()) post->request = web->post(endpoint_, body.dump(), headers);
  Log::infof("push: posting a notification to ", endpoint_);
  posts_.push_back(std::move(post));
}

void RestPushClient::update() {
  pending_.deliver(world_.time().realTime, world_.time().frameCount);
  std::vector<std::unique_ptr<Post>> done;
  // Finished posts leave posts_ before a handler runs, so a handler that posts again can grow the
  // list without disturbing the loop below.
  std::erase_if(posts_, [&](std::unique_ptr<Post>& p) {
    if (!p->request.done()) return false;
    done.push_back(std::move(p));
    return true;
  });
  for (auto& p : done) {
    const WebResult& r = p->request.result();
    PushServiceAnswer answer = readPushServiceAnswer(r.status, r.body);
    // A status failure keeps what was read from the service's own body; other failures put the web
    // error under "errors" instead.
    if (!r.ok && r.failure != WebFailure::Status) {
      answer.taken = false;
      answer.response.body = {{"errors", {r.error}}};
    }
    if (!answer.taken) Log::errorf("push: the post failed: ", answer.response.body.dump());
    const PushResponseHandler& fn = answer.taken ? p->onSuccess : p->onFailure;
    if (fn) fn(answer.response);
  }
}

void RestPushClient::shutdown() {
  posts_.clear();
  pending_.clear();
}

}  // namespace eng
