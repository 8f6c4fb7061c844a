/*
 * Keeps reminders in a store and moves each through its states: pending, delivered, then opened or
 * dismissed. A move names the state it expects, and delivering or opening goes on only when it
 * succeeds, which keeps a reminder from being handled twice. init() sets the handlers and opens
 * the gate for update(), which hands out queued callbacks and looks for due reminders. Answers to
 * callers go through later(), while received_ runs straight from update() and opened_ straight
 * from open().
 */
#include "engine/services/LocalPushScheduler.h"

#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/PushRequestValidator.h"

namespace eng {
namespace {

constexpr const char* kPlayerIdKey = "player_id";
constexpr const char* kPermission = "Authorized";

// A player id in the 8-4-4-4-12 form, from the world's seed: the same run gives the same id.
std::string newPlayerId(std::uint64_t seed) {
  std::mt19937_64 gen(seed ^ 0x9e3779b97f4a7c15ULL);
  std::uint64_t a = gen(), b = gen();
  char out[40];
  // The masks fix the version digit at 4 and the variant digit at 8, 9, a or b, as in a random
  // UUID: low bits abc of the first draw give 4abc. The text is 36 characters, so 40 bytes hold it
  // with its terminator.
  std::snprintf(out, sizeof out, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(0x4000 | (a & 0x0fff)),
                static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3fff)),
                static_cast<unsigned long long>(b & 0xffffffffffffULL));
  return out;
}

PushResponse failure(const std::vector<std::string>& errors) {
  PushResponse r;
  r.body["errors"] = errors;
  return r;
}

}  // namespace

LocalPushScheduler::LocalPushScheduler(World& world, std::shared_ptr<WallClock> clock, const std::string& path,
                                       bool registered)
    : world_(world),
      clock_(std::move(clock)),
      store_(path),
      registered_(registered),
      banner_(world, [this](std::int64_t id) { open(id); }, [this](std::int64_t id) { dismiss(id); }) {
  // A stored id wins over the seed, so a device with a reminder file keeps its id between runs; an
  // empty one counts as missing.
  std::optional<std::string> id = store_.deviceValue(kPlayerIdKey);
  if (id && !id->empty()) {
    playerId_ = *id;
  } else {
    playerId_ = newPlayerId(world.random().seed());
    store_.setDeviceValue(kPlayerIdKey, playerId_);
  }
}

LocalPushScheduler::~LocalPushScheduler() = default;

void LocalPushScheduler::later(std::function<void()> fn) {
  // Posted between frames, it belongs to the frame just run, so the next one may deliver it.
  const long long frame = world_.time().frameCount - (world_.inFrame() ? 0 : 1);
  pending_.post(world_.time().realTime, frame, std::move(fn));
}

void LocalPushScheduler::setLogLevel(PushLogLevel logLevel, PushLogLevel visualLevel) {
  Log::infof("push: log level ", static_cast<int>(logLevel), ", on-screen ", static_cast<int>(visualLevel));
}

void LocalPushScheduler::init(const std::string& appId, PushReceivedHandler received, PushOpenedHandler opened) {
  appId_ = appId;
  received_ = std::move(received);
  opened_ = std::move(opened);
  started_ = true;
  nextCheck_.reset();  // the first look for due reminders is the next update
  Log::infof("push: the local scheduler started for app ", appId_, " (", store_.inMemory() ? "in memory" : "on file",
             ")");
  // The tray outlives the game: what was delivered and not acted on shows again.
  for (const PushReminder& r : store_.inState(PushReminderState::Delivered)) show(r);
  // Only observers added before init() hear of this change; each queued call carries its own copy
  // of the handler and the id.
  for (auto& fn : subscriptionObservers_) later([fn, id = playerId_] { fn({{false, ""}, {true, id}}); });
}

void LocalPushScheduler::addPermissionObserver(std::function<void(const PushPermissionChange&)>) {}

void LocalPushScheduler::addSubscriptionObserver(std::function<void(const PushSubscriptionChange&)> fn) {
  if (fn) subscriptionObservers_.push_back(std::move(fn));
}

void LocalPushScheduler::addEmailSubscriptionObserver(std::function<void(const PushEmailChange&)>) {}

PushState LocalPushScheduler::getPermissionSubscriptionState() {
  // The id reads as empty until init(), though the constructor has already chosen one.
  return {kPermission, {started_, started_ ? playerId_ : std::string()}};
}

void LocalPushScheduler::idsAvailable(PushIdsHandler fn) {
  if (!fn) return;
  PushIds ids{playerId_, std::nullopt};
  if (registered_) ids.pushToken = "local:" + playerId_;
  later([fn = std::move(fn), ids] { fn(ids); });
}

void LocalPushScheduler::postNotification(const PushRequest& request, PushResponseHandler onSuccess,
                                          PushResponseHandler onFailure) {
  PushValidation v = validatePushRequest(nlohmann::json::parse(request.dump()), playerId_);
  std::int64_t id = v.ok() ? store_.add(v.reminder) : 0;
  // An id of 0 means the reminder was not stored; the added error sends the request down the
  // failure path below.
  if (v.ok() && id == 0) v.errors.push_back("the reminder could not be saved");
  if (!v.ok()) {
    later([fn = std::move(onFailure), r = failure(v.errors)] {
      if (fn) fn(r);
    });
    return;
  }
  PushResponse answer;
  answer.body = {{"id", std::to_string(id)}, {"recipients", 1}};
  later([fn = std::move(onSuccess), answer] {
    if (fn) fn(answer);
  });
}

void LocalPushScheduler::clearOneSignalNotifications() {
  // Only delivered reminders are dismissed; pending ones still come due.
  for (const PushReminder& r : store_.inState(PushReminderState::Delivered))
    store_.move(r.id, PushReminderState::Delivered, PushReminderState::Dismissed);
  banner_.clear();
}

void LocalPushScheduler::update() {
  // Runs before the started check, so answers to calls made ahead of init() still arrive.
  pending_.deliver(world_.time().realTime, world_.time().frameCount);
  if (!started_) return;
  DateTime now = clock_->utcNow();
  // After a look at 10:00:00 the next waits for 10:00:01; an empty nextCheck_ means look at once.
  if (nextCheck_ && now < *nextCheck_) return;
  nextCheck_ = now.plusSeconds(kCheckEvery);
  deliverDue();
}

void LocalPushScheduler::deliverDue() {
  for (const PushReminder& r : store_.inState(PushReminderState::Pending, clock_->utcNow())) {
    // Marked before it is shown: if the game stops in between, init() shows it again from a store
    // on file, though received_ does not run for it then.
    if (!store_.move(r.id, PushReminderState::Pending, PushReminderState::Delivered)) continue;
    Log::infof("push: reminder ", r.id, " delivered");
    show(r);
    if (received_) received_(notificationOf(r));
  }
}

void LocalPushScheduler::show(const PushReminder& r) {
  // Only the banner is suppressed; the reminder stays delivered and received_ is still called.
  if (display_ == PushDisplay::None) return;
  banner_.add({r.id, "Reminder", r.text});
}

PushNotification LocalPushScheduler::notificationOf(const PushReminder& r) const {
  PushNotification n;
  n.id = std::to_string(r.id);
  n.body = r.text;
  n.displayType = display_;
  n.additionalData = r.data;
  return n;
}

void LocalPushScheduler::open(std::int64_t id) {
  banner_.remove(id);
  // Marked first: a kill between the two loses this gift rather than paying it twice.
  if (!store_.move(id, PushReminderState::Delivered, PushReminderState::Opened)) return;
  // Reached once per reminder: a second open no longer finds it in Delivered and has returned
  // above.
  std::optional<PushReminder> r = store_.find(id);
  Log::infof("push: reminder ", id, " opened");
  if (r && opened_) opened_(notificationOf(*r));
}

void LocalPushScheduler::dismiss(std::int64_t id) {
  banner_.remove(id);
  if (store_.move(id, PushReminderState::Delivered, PushReminderState::Dismissed))
    Log::infof("push: reminder ", id, " dismissed");
}

// Queued answers are dropped uncalled, and the handlers are released so a late open() or update()
// calls neither.
void LocalPushScheduler::shutdown() {
  pending_.clear();
  received_ = nullptr;
  opened_ = nullptr;
}

}  // namespace eng
