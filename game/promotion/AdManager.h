#pragma once
// The hub of the promotion services (advert pacing, page actions, rewarded videos).
// Pages reach it through `instance` and skip the call while no AdManager exists; the
// promotion services place one in the first scene of the build.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

enum class PageType { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5, PreLF = 6 };
using RewardVideoCallback = std::function<void(bool rewarded)>;

class AdManager : public eng::Component {
  WS_COMPONENT(AdManager)
 public:
  static eng::Ref<AdManager> instance;

  void RunActions(PageType page, int level, int score);
  void ShowRewardVideoWithCallback(RewardVideoCallback callback);
  void ShowMoreGames();
  void ShowLCMoreGames();
  void HideLCMoreGames();

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace game
