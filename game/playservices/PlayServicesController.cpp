/*
 * Connects the game to the platform's games service. At start it configures and activates the
 * service client, gives it the titles of the achievements and the leaderboard, and copies the
 * achievement ids into a list that level numbers are matched against by position. Sign-in, the
 * service's screens, unlocks and scores then go through the active client, with results coming
 * back in callbacks. A successful sign-in is stored, which makes later automatic sign-ins silent.
 * Unlocks and scores that come while signed out are dropped, not queued.
 */
#include "game/playservices/PlayServicesController.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/GamesServices.h"
#include "engine/store/Store.h"
#include "game/playservices/GPGSIds.h"

namespace game {

eng::Ref<PlayServicesController> PlayServicesController::instance;

namespace {

const char* boolText(bool b) { return b ? "True" : "False"; }

}  // namespace

// ---------------------------------------------------------------- life

void PlayServicesController::onCreate() {
  if (instance && instance.get() != this) {
    // The start scene came again: the controller of the run keeps the client it started.
    eng::Log::info("----- a second PlayServicesController removes itself");
    // onStart tests this flag, so a duplicate neither initializes the client again nor describes
    // the game twice.
    duplicate_ = true;
    world().destroy(gameObject());
    return;
  }
  instance = this;
  // Sits after the duplicate's return, so a controller that removes itself does not touch the
  // run's state.
  IsCheckedSignIn = false;
}

// The client gets its configuration before activation, and the catalogue and default leaderboard
// follow. The id list is filled even when there is no client, so Check_UnlockAchievement can still
// check positions against it.
void PlayServicesController::onStart() {
  if (duplicate_) return;
  if (eng::GamesServiceClient* games = client()) {
    games->enableDebugLog(true);
    games->initialize(eng::GamesClientConfiguration{});
    world().system<eng::GamesServices>()->activate();
    describeGame(*games);
    games->setDefaultLeaderboard(GPGSIds::leaderboard_best_score);
  }
  eng::Log::infof("---------- play services authenticated=", boolText(signedIn()));
  AchievementIds.clear();
  for (const GPGSIds::Named& a : GPGSIds::kAchievements) AchievementIds.emplace_back(a.id);
}

// A duplicate's destruction must not clear the reference to the controller that stays.
void PlayServicesController::onDestroy() {
  if (instance.get() == this) instance.reset();
}

// The embedded service shows titles; a real one has them from the game's account.
void PlayServicesController::describeGame(eng::GamesServiceClient& games) const {
  eng::GamesCatalogue catalogue;
  for (const GPGSIds::Named& a : GPGSIds::kAchievements) catalogue.achievements.push_back({a.id, GPGSIds::titleOf(a.name)});
  catalogue.leaderboards.push_back({GPGSIds::kLeaderboard.id, GPGSIds::titleOf(GPGSIds::kLeaderboard.name)});
  games.describeGame(catalogue);
}

// The client that start-up configures; null when the world has no games service.
eng::GamesServiceClient* PlayServicesController::client() const {
  auto* games = world().system<eng::GamesServices>();
  return games ? &games->client() : nullptr;
}

// The client that requests go to, which may be null; signedIn() and authenticate() make that
// check.
eng::GamesServiceClient* PlayServicesController::activePlatform() const {
  auto* games = world().system<eng::GamesServices>();
  return games ? games->active() : nullptr;
}

// True implies a non-null activePlatform(), which is why callers use that pointer unchecked after
// this test.
bool PlayServicesController::signedIn() const {
  eng::GamesServiceClient* games = activePlatform();
  return games && games->isSignedIn();
}

// ---------------------------------------------------------------- sign-in

void PlayServicesController::CheckAutoSignIn() {
  if (IsCheckedSignIn) return;
  eng::Log::info("----------------CheckAutoSignIn 111111");
  // A missing entry reads as "false", so a player who has never signed in gets the non-silent
  // request.
  if (eng::Store::current().getString(kSignedInKey, "false") == "false") {
    eng::Log::info("----------------CheckAutoSignIn 222222222");
    SignIn();
  } else {
    eng::Log::info("----------------CheckAutoSignIn 333333");
    eng::Log::info("------------ Google Authenticating in background");
    authenticate(true);
  }
  // Set once the request is made, whatever its result: a failed sign-in is not repeated from here,
  // though SignIn() can still be called directly.
  IsCheckedSignIn = true;
}

void PlayServicesController::SignIn() {
  eng::Log::info("----------- playservices 111111111");
  if (signedIn()) return;
  eng::Log::info("----------- playservices 222222222");
  authenticate(false);
}

void PlayServicesController::authenticate(bool silent) {
  eng::GamesServiceClient* games = activePlatform();
  if (!games) return;
  games->authenticate(silent, eng::GamesResult(*this, [this](bool success) { SignInCallback(success); }));
}

// A failure leaves the stored flag as it was, so after one success later automatic attempts stay
// silent even if one of them fails.
void PlayServicesController::SignInCallback(bool success) {
  if (!success) {
    eng::Log::info("(Lollygagger) Sign-in failed...");
    return;
  }
  eng::Log::info(" Signed in!");
  eng::Store::current().setString(kSignedInKey, "true");
}

// ---------------------------------------------------------------- screens

void PlayServicesController::ShowLeaderBoards() {
  eng::Log::info("ShowLeaderBoards called");
  if (signedIn()) {
    eng::Log::infof("ShowLeaderBoards UI called instance=", activePlatform()->describe());
    activePlatform()->showLeaderboardUI();
    return;
  }
  // The screen does not follow this sign-in: the player presses the button again.
  SignIn();
  eng::Log::info("Cannot show leaderboard: not authenticated");
}

void PlayServicesController::ShowAchievements() {
  eng::Log::info("ShowAchievements called");
  if (signedIn()) {
    eng::Log::infof("ShowAchievements UI called=", activePlatform()->describe());
    activePlatform()->showAchievementsUI();
    return;
  }
  // As with the leaderboards, this press only starts the sign-in; the screen needs another press.
  SignIn();
  eng::Log::info("Cannot show Achievements, not logged in");
}

// ---------------------------------------------------------------- achievements and score

void PlayServicesController::Check_UnlockAchievement(int LvlNo) {
  eng::Log::infof("--------------- CheckUnlockAchievement 1111 lvlno=", LvlNo);
  // The level's position in the list selects the achievement: with levels {5, 10, 15}, level 10 is
  // at index 1 and unlocks the second id. A level listed twice uses its first position, and an
  // unlisted level unlocks nothing.
  const auto found = std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
  if (found == UnlockAchievementsInLvls.end()) return;
  const auto index = static_cast<size_t>(found - UnlockAchievementsInLvls.begin());
  eng::Log::infof("--------------- CheckUnlockAchievement 22222222 indx=", index);
  if (index >= AchievementIds.size()) {
    // A level list longer than the achievements: that entry has no achievement to unlock.
    eng::Log::errorf("--------------- level ", LvlNo, " is at position ", index, " of the achievement levels, past the ",
                     AchievementIds.size(), " achievements: nothing to unlock");
    return;
  }
  // Tested after the position check, so a list that is too long is logged even while signed out.
  if (!signedIn()) return;
  // Progress is a percentage: 100.0 completes the achievement in one report.
  activePlatform()->reportProgress(AchievementIds[index], 100.0, eng::GamesResult(*this, [](bool success) {
    eng::Log::infof("Achievement unlocked ", boolText(success));
  }));
}

void PlayServicesController::SubmitScoreToLB(int score) {
  if (!signedIn()) return;
  activePlatform()->reportScore(static_cast<std::int64_t>(score), GPGSIds::leaderboard_best_score,
                                eng::GamesResult(*this, [](bool success) {
                                  eng::Log::infof("Score submitted to LB ", boolText(success));
                                }));
}

// The level list comes from scene data, while the achievement ids are rebuilt in onStart and so
// are not registered as a field.
WS_REGISTER(PlayServicesController) {
  t.field("UnlockAchievementsInLvls", &PlayServicesController::UnlockAchievementsInLvls)
      .op("CheckAutoSignIn", &PlayServicesController::CheckAutoSignIn)
      .op("SignIn", &PlayServicesController::SignIn)
      .op("SignInCallback", &PlayServicesController::SignInCallback)
      .op("ShowLeaderBoards", &PlayServicesController::ShowLeaderBoards)
      .op("ShowAchievements", &PlayServicesController::ShowAchievements)
      .op("Check_UnlockAchievement", &PlayServicesController::Check_UnlockAchievement)
      .op("SubmitScoreToLB", &PlayServicesController::SubmitScoreToLB);
}

}  // namespace game
