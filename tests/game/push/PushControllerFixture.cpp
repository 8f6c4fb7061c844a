/*
 * Builds the world in which the reminder tests run and gives them short ways to start, restart and
 * inspect it. Store and clock are held by the fixture and outlive a world, which is how saved keys
 * and elapsed time reach the next start. A test spawns the controller, installs a recorder if it
 * wants one, and only then starts push.
 */
#include "game/push/PushControllerFixture.h"

#include <cmath>

#include "engine/services/PushServices.h"
#include "engine/services/PushTestSupport.h"
#include "engine/store/Store.h"
#include "game/frontend/Menupage.h"
#include "game/push/PushClassValues.h"

namespace testing_support {

const std::vector<Reminder>& threeReminders() {
  static const std::vector<Reminder> r = {{"Fly again", 0, 0}, {"A gift of coins", 1, 150}, {"New rings", 0, 0}};
  return r;
}

// The base set-up has to come first, since the lines after it use the world and the store.
void PushControllerFixture::SetUp() {
  PromotionFixture::SetUp();
  clock = pushtest::manualClock(world());
  store->setInt(game::Menupage::Totalcashavailable, 1000);
}

game::NotificationController& PushControllerFixture::spawnController(const std::vector<Reminder>& reminders,
                                                                    const nlohmann::json& fields) {
  nlohmann::json texts = nlohmann::json::array(), kinds = nlohmann::json::array(), coins = nlohmann::json::array();
  for (const Reminder& r : reminders) {
    texts.push_back(r.text);
    kinds.push_back(r.kind);
    coins.push_back(r.coins);
  }
  nlohmann::json c = {{"type", "NotificationController"}, {"LocalNotifications", texts},
                      {"RewardTypeList", kinds}, {"RewardCoins", coins}};
  // Replaces whole values by key, so a test can swap one list for a shorter one and make the
  // lengths disagree.
  c.update(fields);
  // The reward handling stands beside it, as the start scene's promotion root holds it.
  spawn(nlohmann::json{{"objects", {{{"name", "NotificationController"},
                                     {"components", {{{"type", "KeepAcrossScenes"}}, c,
                                                     {{"type", "CallbacksController"}}}}}}}});
  frames(1, 0);
  return controller();
}

RecordingPushClient& PushControllerFixture::recording() {
  auto client = std::make_unique<RecordingPushClient>();
  // The push services take ownership below, so this raw pointer is good only while they keep the
  // client.
  recorder = client.get();
  world().system<eng::PushServices>()->install(std::move(client));
  return *recorder;
}

eng::LocalPushScheduler& PushControllerFixture::scheduler() {
  return *world().system<eng::PushServices>()->localScheduler();
}

void PushControllerFixture::startPush() {
  controller().initOneSignalLocally();
  // The recorder answers on the next update, so the ids and then each post of a chain take frames
  // of their own. Six are enough for a chain of three.
  frames(6);
}

void PushControllerFixture::freshStore() {
  store = std::make_shared<eng::MemoryStore>();
  // The game reads through the installed store, so it must be the same object the tests look at.
  eng::Store::install(store);
  store->setInt(game::Menupage::Totalcashavailable, 1000);
}

void PushControllerFixture::restart() {
  makeWorld(defaultOptions());
  // Handing over the same clock object keeps the time a test has advanced.
  world().system<eng::PushServices>()->setClock(clock);
  game::resetPushClassValues();  // a new start of the program, as far as push is concerned
  recorder = nullptr;
}

std::optional<eng::DateTime> PushControllerFixture::savedTime() {
  auto text = store->readString(game::NotificationController::keyy);
  if (!text.found()) return std::nullopt;
  return eng::DateTime::parseGeneral(text.value);
}

void PushControllerFixture::saveTime(double hoursFromNow) {
  // Written in local time: 30 hours from the starting moment is saved as 12/25/2026 20:00:00.
  store->setString(game::NotificationController::keyy,
                   clock->localNow().plusSeconds(std::llround(hoursFromNow * 3600)).formatGeneral());
}

double PushControllerFixture::hoursTo(eng::DateTime t) const {
  return static_cast<double>(t.seconds - clock->localNow().seconds) / 3600;
}

std::vector<double> PushControllerFixture::pendingHours() {
  std::vector<double> out;
  for (const eng::PushReminder& r : scheduler().reminders().inState(eng::PushReminderState::Pending))
    out.push_back(static_cast<double>(r.due.seconds - clock->utcNow().seconds) / 3600);
  return out;
}

int PushControllerFixture::coins() { return store->readInt(game::Menupage::Totalcashavailable).value; }

}  // namespace testing_support
