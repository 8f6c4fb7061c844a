#pragma once
// Sign-in to the games service, its leaderboard and achievement screens, the achievement of a
// completed level and the score post. Everything reaches it through AdManager: the menu's page
// action asks for the automatic sign-in, level complete for the achievement and the score, and
// the menu's buttons for the screens. It lives on a persistent root of the start scene; a
// second one made while it lives removes itself, so the client starts once per run.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GamesServiceClient;
}

namespace game {

class PlayServicesController : public eng::Component {
  WS_COMPONENT(PlayServicesController)
 public:
  static constexpr const char* kSignedInKey = "IsGoogleAuthenticate";  // "true" after a success

  std::vector<int> UnlockAchievementsInLvls;  // entry i: the level whose completion unlocks achievement i
  std::vector<std::string> AchievementIds;    // the ten ids, filled at start
  bool IsCheckedSignIn = false;               // the automatic sign-in was tried in this object's life
  static eng::Ref<PlayServicesController> instance;

  void CheckAutoSignIn();
  void SignIn();
  void SignInCallback(bool success);
  void ShowLeaderBoards();
  void ShowAchievements();
  void Check_UnlockAchievement(int LvlNo);
  void SubmitScoreToLB(int score);

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  eng::GamesServiceClient* client() const;          // null in a world without a games service
  eng::GamesServiceClient* activePlatform() const;  // null until the start made it active
  bool signedIn() const;
  void authenticate(bool silent);
  void describeGame(eng::GamesServiceClient& client) const;

  bool duplicate_ = false;
};

}  // namespace game
