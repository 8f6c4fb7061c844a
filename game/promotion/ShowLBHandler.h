#pragma once
// Put on a scene button: its click opens the games service's leaderboard (AdManager's
// ShowLeaderBoards), or its sign-in while nobody is signed in.
#include "engine/core/Component.h"

namespace game {

class ShowLBHandler : public eng::Component {
  WS_COMPONENT(ShowLBHandler)
 public:
  void onStart() override;
  void Clicked();
};

}  // namespace game
