#pragma once
// Put on a scene button: its click opens the games service's achievements (AdManager's
// ShowAchievements), or its sign-in while nobody is signed in.
#include "engine/core/Component.h"

namespace game {

class ShowAchHandler : public eng::Component {
  WS_COMPONENT(ShowAchHandler)
 public:
  void onStart() override;
  void Clicked();
};

}  // namespace game
