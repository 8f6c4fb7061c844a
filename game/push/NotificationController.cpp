/*
 * Starts the push client once per run, plans local reminders and posts them as delayed
 * notifications, and pays coins carried by an opened one. initOneSignalLocally picks the app id,
 * initOneSignalWithDisID starts the client and then runs GetTimeNSetNotification, which feeds the
 * saved time to planNotifications. Posting is a chain: SetNotification asks for the device ids,
 * postChainStep posts one reminder, and its success callback starts the next. The steps share the
 * static lasttime and currentTime, while the reminder time and the text index live in the store,
 * so a later run continues from them.
 */
#include "game/push/NotificationController.h"

#include <cstdio>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/PushClient.h"
#include "engine/services/PushServices.h"
#include "engine/store/Store.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/ConfigValues.h"
#include "game/push/NotificationPlanner.h"
#include "game/push/PushAppIds.h"
#include "game/push/PushGift.h"

namespace game {

eng::Ref<NotificationController> NotificationController::instance;
const std::string NotificationController::keyy = "NotificationTime";
// Both are local times: currentTime is the plan's reference moment, and lasttime is the point the
// next reminder is counted from, moved on by each successful post.
eng::DateTime NotificationController::lasttime;
eng::DateTime NotificationController::currentTime;

namespace {

bool started = false;           // the client starts at most once per run
bool listFaultLogged = false;   // unusable reminder lists are reported once per run

const char* boolText(bool b) { return b ? "True" : "False"; }

const char* displayName(eng::PushDisplay d) {
  switch (d) {
    case eng::PushDisplay::None: return "None";
    case eng::PushDisplay::InAppAlert: return "InAppAlert";
    case eng::PushDisplay::Notification: return "Notification";
  }
  // Reached only by a value outside the named ones, which then reads as Notification.
  return "Notification";
}

// A span as "[-][d.]hh:mm:ss".
std::string spanText(std::int64_t seconds) {
  // The sign is split off and the negation done in unsigned arithmetic, so even the lowest 64-bit
  // value stays defined. 93784 seconds gives "1.02:03:04" and -90 gives "-00:01:30".
  const bool negative = seconds < 0;
  const unsigned long long s = negative ? 0ULL - static_cast<unsigned long long>(seconds) : static_cast<unsigned long long>(seconds);
  char out[48];
  const unsigned long long days = s / 86400;
  if (days > 0)
    std::snprintf(out, sizeof out, "%s%llu.%02llu:%02llu:%02llu", negative ? "-" : "", days, s / 3600 % 24, s / 60 % 60, s % 60);
  else
    std::snprintf(out, sizeof out, "%s%02llu:%02llu:%02llu", negative ? "-" : "", s / 3600 % 24, s / 60 % 60, s % 60);
  return out;
}

std::string hoursText(double h) {
  char out[32];
  std::snprintf(out, sizeof out, "%.4f", h);
  return out;
}

// Only a JSON object counts as data; null, an array or a bare value is treated as none, so the key
// lookup in the opened handler always works on an object.
bool hasData(const eng::PushNotification& n) { return n.additionalData.is_object(); }

}  // namespace

bool NotificationController::startedThisRun() { return started; }

// These values belong to the process and not to a component, so destroying the controller does not
// clear them; without this call a second start would be refused.
void NotificationController::resetClassWideValues() {
  started = false;
  listFaultLogged = false;
  lasttime = currentTime = {};
}

void NotificationController::onCreate() { instance = this; }

void NotificationController::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void NotificationController::onStart() {
  if (eng::PushClient* push = client()) push->setLogLevel(eng::PushLogLevel::Verbose, eng::PushLogLevel::None);
  eng::Log::infof("-------------- DateNow=", now().formatGeneral());
}

// Null when the world has no PushServices system, which is why callers test the result before use.
eng::PushClient* NotificationController::client() {
  auto* services = world().system<eng::PushServices>();
  return services ? &services->client() : nullptr;
}

// Falls back to the machine's clock when there are no push services. The fallback is a
// function-local static, so the returned reference stays valid after the call.
const eng::WallClock& NotificationController::clock() {
  static const eng::SystemWallClock machine;
  auto* services = world().system<eng::PushServices>();
  return services ? services->clock() : static_cast<const eng::WallClock&>(machine);
}

eng::DateTime NotificationController::now() { return clock().localNow(); }

// Subtracts the offset in force now, not the one at `local`: with an offset of 7200 seconds, 15:00
// local becomes 13:00 UTC.
eng::DateTime NotificationController::toUtc(eng::DateTime local) {
  return local.plusSeconds(-clock().localOffset(clock().utcNow()));
}

// The callbacks passed in capture a bare `this` and the client may answer much later, so they are
// bound to this component through an OwnedCallback instead of being handed over directly.
template <typename Fn>
std::function<void(const eng::PushResponse&)> NotificationController::whileAlive(Fn fn) {
  eng::OwnedCallback<const eng::PushResponse&> cb(*this, std::move(fn));
  return [cb](const eng::PushResponse& r) { cb(r); };
}

template <typename Fn>
std::function<void(const eng::PushIds&)> NotificationController::idsWhileAlive(Fn fn) {
  eng::OwnedCallback<const eng::PushIds&> cb(*this, std::move(fn));
  return [cb](const eng::PushIds& ids) { cb(ids); };
}

// ---------------------------------------------------------------- start-up

void NotificationController::initOneSignalLocally() {
  eng::Log::infof("---------- initOneSignalLocally OneSignalAppID=", config::forLog(OneSignalAppID));
  // Tested before an id is chosen, so an id that XMLReader stores after the start has no effect in
  // this run.
  if (started) return eng::Log::info("----- the push client has already started in this run");
  std::string appId;
  // An id from the remote configuration wins over the built-in one for the game's category.
  // Without an AdManager the category counts as Simulation.
  if (!OneSignalAppID.empty()) {
    eng::Log::info("----- init onesignal with external values");
    appId = OneSignalAppID;
  } else {
    const GameCategory category = AdManager::instance ? AdManager::instance->Game_Category : GameCategory::Simulation;
    std::optional<std::string> builtIn = PushAppIds::forCategory(category);
    if (!builtIn) return eng::Log::error("----- no push app id for this game category: push not started");
    appId = *builtIn;
  }
  initOneSignalWithDisID(appId, "");
}

void NotificationController::initOneSignalWithDisID(const std::string& appId, const std::string&) {
  eng::Log::info("-------- initOneSignalWithDisID");
  eng::PushClient* push = client();
  if (!push || started) return;
  // Set before the client is touched, so a repeated call during start-up returns at the check
  // above. Nothing here sets it back, so there is one attempt per run.
  started = true;
  // Both handlers are static functions and hold no pointer to this component, so the client can
  // keep them after it is destroyed.
  push->startInit(appId)
      .handleNotificationReceived(&NotificationController::HandleNotificationReceived)
      .handleNotificationOpened(&NotificationController::HandleNotificationOpened)
      .endInit();
  push->setInFocusDisplaying(eng::PushDisplay::Notification);
  addObservers(*push);
  logState(*push);
  // Comes last because planning may post at once, which needs a started client.
  GetTimeNSetNotification();
}

void NotificationController::addObservers(eng::PushClient& push) {
  // The observers capture nothing and only log, so they need no tie to the component's lifetime.
  push.addSubscriptionObserver([](const eng::PushSubscriptionChange& c) {
    eng::Log::infof("SUBSCRIPTION stateChanges: ", c.from.userId, " ", boolText(c.from.subscribed), " -> ",
                    c.to.userId, " ", boolText(c.to.subscribed));
    eng::Log::infof("SUBSCRIPTION stateChanges.to.userId: ", c.to.userId);
    eng::Log::infof("SUBSCRIPTION stateChanges.to.subscribed: ", boolText(c.to.subscribed));
  });
  push.addPermissionObserver([](const eng::PushPermissionChange& c) {
    eng::Log::infof("PERMISSION stateChanges.from.status: ", c.fromStatus);
    eng::Log::infof("PERMISSION stateChanges.to.status: ", c.toStatus);
  });
  push.addEmailSubscriptionObserver([](const eng::PushEmailChange& c) {
    eng::Log::infof("EMAIL stateChanges.from.status: ", c.emailUserId, ", ", c.emailAddress);
    eng::Log::infof("EMAIL stateChanges.to.status: ", c.emailUserId, ", ", c.emailAddress);
  });
}

void NotificationController::logState(eng::PushClient& push) {
  eng::PushState state = push.getPermissionSubscriptionState();
  eng::Log::infof("pushState.subscriptionStatus.subscribed : ", boolText(state.subscription.subscribed));
  eng::Log::infof("pushState.subscriptionStatus.userId : ", state.subscription.userId);
}

// ---------------------------------------------------------------- scheduling

void NotificationController::GetTimeNSetNotification() {
  eng::SettingsStore& store = eng::Store::current();
  const auto first = store.readString(kFirstTimeKey);
  const auto saved = store.readString(keyy);
  // Nothing is decided on a store that cannot be read just now; the next start tries again.
  if (first.failed() || saved.failed()) return eng::Log::error("----- the saved reminder time cannot be read now: nothing scheduled");
  NotificationPlanInput in;
  // Only the key's absence marks a first run; the value stored under it is not looked at.
  in.firstRun = first.state == eng::ReadState::Absent;
  in.now = now();
  in.duration = duration;
  in.total = TotalNotivationsCount;
  // Stays empty both when no time was saved and when the text does not parse; the planner sees no
  // difference.
  if (saved.found()) in.saved = eng::DateTime::parseGeneral(saved.value);
  if (!in.firstRun && !in.saved) eng::Log::errorf("----- saved ", keyy, " \"", config::forLog(saved.value), "\" does not read: the reminder counts as due");
  const NotificationPlan plan = planNotifications(in);
  using Kind = NotificationPlan::Kind;
  // Leaves before the first-run flag and the shared times are written, so a refused first run is
  // still a first run next time.
  if (plan.kind == Kind::Refused)
    return eng::Log::errorf("----- duration=", duration, " hours is below 1 hour: no reminder is scheduled");
  if (plan.kind == Kind::FirstRun) {
    eng::Log::info("--------------- GetTimeNSetNotifications for firstTime");
    store.setString(kFirstTimeKey, "false");
  } else if (in.saved) {
    // For the log only: 50.5 hours prints 2, the whole hours left over after full days.
    eng::Log::infof("hours=", static_cast<long long>(plan.hours) % 24);
    eng::Log::errorf("--------GetNSetNotifications diff=", spanText(in.saved->seconds - in.now.seconds),
                     "::hours=", hoursText(plan.hours));
  }
  if (plan.kind == Kind::Ahead) {
    eng::Log::infof("extraTime=", plan.extra);
    eng::Log::infof("Notification setCount 22222=", plan.count);
  }
  NoOfNotificationsToSet = plan.count;
  // The chain reads these two statics, so they must be set before SetNotification.
  lasttime = plan.lasttime;
  currentTime = plan.currentTime;
  if (plan.posts()) SetNotification(NoOfNotificationsToSet);
  // The chain saves lasttime itself when it runs out or a post fails; this covers plans that ask
  // for the save straight away.
  if (plan.saveAtOnce) saveTime(lasttime);
}

// The text must stay readable by parseGeneral, which GetTimeNSetNotification uses to load it.
void NotificationController::saveTime(eng::DateTime t) { eng::Store::current().setString(keyy, t.formatGeneral()); }

// The three lists are parallel: index i gives the text, kind and coins of one reminder. Five texts
// with four coin values are refused, since index 4 would read past the end of the coins.
bool NotificationController::listsUsable() {
  const std::size_t n = LocalNotifications.size();
  if (n > 0 && RewardTypeList.size() == n && RewardCoins.size() == n) return true;
  if (!listFaultLogged)
    eng::Log::errorf("----- the reminder lists are empty or of unequal length (texts ", n, ", kinds ",
                     RewardTypeList.size(), ", coins ", RewardCoins.size(), "): no reminder is posted");
  listFaultLogged = true;
  return false;
}

// An index outside the list (an edited store, a shorter list in a new version) starts again at 0.
int NotificationController::savedIndex() {
  const int i = eng::Store::current().readInt(kLastUsedKey, 0).value;
  // An empty list also gives 0, so callers check listsUsable before they index with the result.
  return i >= 0 && i < static_cast<int>(LocalNotifications.size()) ? i : 0;
}

// `count` is the number of posts still to make, this one included. A count of 3 runs three rounds,
// each asking for the ids afresh, and the last one saves the time.
void NotificationController::SetNotification(int count) {
  eng::PushClient* push = client();
  if (!push || !listsUsable()) return;
  push->idsAvailable(idsWhileAlive([this, count](const eng::PushIds& ids) { postChainStep(count, ids); }));
}

void NotificationController::postChainStep(int count, const eng::PushIds& ids) {
  eng::PushClient* push = client();
  if (!push) return;
  if (!ids.pushToken) return eng::Log::error("Error Device not recognised");
  // Checked again because the ids can arrive after the lists have changed, and the indexing below
  // relies on equal lengths.
  if (!listsUsable()) return;
  // Each reminder is one duration after the previous one. With lasttime and currentTime both 10:00
  // and a duration of 24, the first is due in 24 hours; its success moves lasttime on, so the
  // second is due in 48.
  nextTime = lasttime.plusSeconds(static_cast<std::int64_t>(duration) * eng::DateTime::kHour);
  const double delay = static_cast<double>(nextTime.seconds - currentTime.seconds) / eng::DateTime::kHour;
  eng::Log::errorf("SetNotification nextTime=", hoursText(delay), ":::tm=", hoursText(delay));
  NotificationIndex = savedIndex();
  const auto i = static_cast<std::size_t>(NotificationIndex);
  NotificationEntry entry{LocalNotifications[i], std::nullopt};
  // Other kinds leave coins empty, whatever their entry in RewardCoins says.
  if (RewardTypeList[i] == RewardType::Coins) entry.coins = RewardCoins[i];
  // The wait is added after the change to UTC, so one offset serves the whole span. At 10:00 local
  // with an offset of two hours, a 24-hour wait gives 08:00 UTC the next day.
  const eng::DateTime sendAfter = toUtc(currentTime).plusSeconds(nextTime.seconds - currentTime.seconds);
  push->postNotification(
      buildNotificationRequest(entry, ids.userId, sendAfter), whileAlive([this, count](const eng::PushResponse&) {
        // The index and lasttime must both move on before SetNotification, because the next step
        // reads them to choose its text and its time.
        GoToNextNotification();
        lasttime = nextTime;
        const int left = count - 1;
        eng::Log::infof("Notification Posted Successful NotificationCount=", left);
        if (left > 0) SetNotification(left);
        else saveTime(lasttime);
      }),
      whileAlive([this](const eng::PushResponse& r) {
        eng::Log::errorf("Notification Falied to post ", eng::PushClient::serialize(r.body));
        // A failure ends the chain. The saved time is that of the last reminder posted, or the
        // plan's own if none was, and the index stays, so the next chain begins with the text that
        // failed.
        saveTime(lasttime);
      }));
}

void NotificationController::GoToNextNotification() {
  NotificationIndex += 1;
  // Wraps after the last text: with five texts, index 4 becomes 5 and then 0.
  if (NotificationIndex > static_cast<int>(LocalNotifications.size()) - 1) NotificationIndex = 0;
  eng::Store::current().setInt(kLastUsedKey, NotificationIndex);
}

// ---------------------------------------------------------------- the test post

void NotificationController::sendTestNotification(int seconds) {
  // A test post leaves the reminder times alone but uses the chain's stored index and, on success,
  // moves it on.
  eng::PushClient* push = client();
  if (!push || !listsUsable()) return;
  push->idsAvailable(idsWhileAlive([this, seconds](const eng::PushIds& ids) { postTest(seconds, ids); }));
}

void NotificationController::postTest(int seconds, const eng::PushIds& ids) {
  eng::PushClient* push = client();
  if (!push) return;
  if (!ids.pushToken) return eng::Log::error("Error Device not recognised");
  if (!listsUsable()) return;
  NotificationIndex = savedIndex();
  const auto i = static_cast<std::size_t>(NotificationIndex);
  NotificationEntry entry{LocalNotifications[i], std::nullopt};
  if (RewardTypeList[i] == RewardType::Coins) entry.coins = RewardCoins[i];
  // Counts from the UTC clock directly, so no local time conversion is needed here.
  push->postNotification(buildNotificationRequest(entry, ids.userId, clock().utcNow().plusSeconds(seconds)),
                         whileAlive([this](const eng::PushResponse&) {
                           eng::Log::info("GameControllerExample Notification Posted Successful");
                           GoToNextNotification();
                         }),
                         whileAlive([](const eng::PushResponse& r) {
                           eng::Log::errorf("Notification Falied to post ", eng::PushClient::serialize(r.body));
                         }));
}

// ---------------------------------------------------------------- received and opened

void NotificationController::HandleNotificationReceived(const eng::PushNotification& n) {
  // Receiving only logs; coins are paid when the notification is opened.
  eng::Log::infof("GameControllerExample:HandleNotificationReceived: ", n.body);
  eng::Log::infof("displayType: ", displayName(n.displayType));
  if (hasData(n))
    eng::Log::infof("[HandleNotificationReceived] message ", n.body, ", additionalData: ",
                    eng::PushClient::serialize(n.additionalData));
  else
    eng::Log::info("[HandleNotificationReceived] Additional Data == null");
}

void NotificationController::HandleNotificationOpened(const eng::PushNotification& n) {
  eng::Log::infof("GameControllerExample:HandleNotificationOpened: ", n.body);
  if (hasData(n)) {
    eng::Log::infof("[HandleNotificationOpened] message ", n.body, ", additionalData: ",
                    eng::PushClient::serialize(n.additionalData));
    auto coins = n.additionalData.find("coins");
    if (coins != n.additionalData.end()) {
      // The value may arrive as a string or a number: "50" is taken as it is and 50 is dumped to
      // the same text, so giftCoins handles both alike.
      const std::string text = coins->is_string() ? coins->get<std::string>() : coins->dump();
      eng::Log::infof("coinsValue=", config::forLog(text));
      if (std::optional<int> amount = giftCoins(text)) {
        PushGift::pay(*amount);
        eng::Log::infof("coins=", *amount);
      } else {
        eng::Log::errorf("----- coinsValue \"", config::forLog(text), "\" is not a whole number from 1 to 1000000: nothing paid");
      }
    }
  } else {
    eng::Log::info("[HandleNotificationOpened] Additional Data == null");
  }
  // This handler is static, so it reaches the client through the live instance. Without one the
  // notifications are not cleared, but the coins above have been paid already.
  if (NotificationController* c = instance.get())
    if (eng::PushClient* push = c->client()) push->clearOneSignalNotifications();
}

// OneSignalAppID and GoogleProjectID are not registered as fields; XMLReader fills them at run
// time.
WS_REGISTER(NotificationController) {
  t.field("LocalNotifications", &NotificationController::LocalNotifications)
      .field("RewardTypeList", &NotificationController::RewardTypeList)
      .field("RewardCoins", &NotificationController::RewardCoins)
      .field("duration", &NotificationController::duration)
      .field("TotalNotivationsCount", &NotificationController::TotalNotivationsCount)
      .op("initOneSignalLocally", &NotificationController::initOneSignalLocally)
      .op("GetTimeNSetNotification", &NotificationController::GetTimeNSetNotification)
      .op("GoToNextNotification", &NotificationController::GoToNextNotification)
      .op("SetNotification", &NotificationController::SetNotification)
      .op("sendTestNotification", &NotificationController::sendTestNotification);
}

}  // namespace game
