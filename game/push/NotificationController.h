#pragma once
// Starts the push client once the remote configuration has been read, and keeps a rolling
// schedule of reminders: each start-up decides from the saved due time whether to post and
// from when (NotificationPlanner), and posts a chain of reminders one after the other, each
// from the previous one's success. An opened reminder that carries coins pays them. Lives on
// a persistent root of the start scene; starts at most once per run.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/services/PushTypes.h"
#include "game/push/NotificationRequest.h"

namespace eng {
class PushClient;
class WallClock;
}  // namespace eng

namespace game {

class NotificationController : public eng::Component {
  WS_COMPONENT(NotificationController)
 public:
  // What a reminder carries, apart from the promotion's reward kinds.
  enum class RewardType { None = 0, Coins = 1 };

  static constexpr const char* kFirstTimeKey = "firstTime";
  static constexpr const char* kLastUsedKey = "LastUsedNotificationID";

  std::vector<std::string> LocalNotifications;  // reminder texts, in rotation
  std::vector<RewardType> RewardTypeList;       // per text
  std::vector<int> RewardCoins;                 // per text: coins of a Coins reminder
  int duration = 48;                            // hours between reminders
  std::string OneSignalAppID;                   // from the remote configuration; empty: none
  std::string GoogleProjectID;                  // from the remote configuration; kept, not used
  int NotificationIndex = 0;                    // the text used next
  eng::DateTime nextTime;                       // local: due time of the reminder being posted
  int NoOfNotificationsToSet = 0;
  int TotalNotivationsCount = 1;                // reminders kept pending

  static eng::Ref<NotificationController> instance;
  static const std::string keyy;     // "NotificationTime"
  static eng::DateTime lasttime;     // local: due time of the last reminder scheduled so far
  static eng::DateTime currentTime;  // local: when the current scheduling began

  void initOneSignalLocally();
  void initOneSignalWithDisID(const std::string& appId, const std::string& projectId);
  void GetTimeNSetNotification();
  void SetNotification(int count);
  void GoToNextNotification();
  static void HandleNotificationReceived(const eng::PushNotification& notification);
  static void HandleNotificationOpened(const eng::PushNotification& notification);
  void sendTestNotification(int seconds);

  // The client was started in this run (it starts at most once).
  static bool startedThisRun();
  // A fresh run for tests: the class-wide values as at program start.
  static void resetClassWideValues();

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  eng::PushClient* client();
  const eng::WallClock& clock();
  eng::DateTime now();
  void addObservers(eng::PushClient& push);
  void logState(eng::PushClient& push);
  bool listsUsable();
  int savedIndex();
  void postChainStep(int count, const eng::PushIds& ids);
  void postTest(int seconds, const eng::PushIds& ids);
  void saveTime(eng::DateTime t);
  eng::DateTime toUtc(eng::DateTime local);
  template <typename Fn>
  std::function<void(const eng::PushResponse&)> whileAlive(Fn fn);
  template <typename Fn>
  std::function<void(const eng::PushIds&)> idsWhileAlive(Fn fn);
};

}  // namespace game
