#pragma once
// What the follow and share button components share: put on a scene button, it subscribes
// the button's click when its object starts; a click logs a line and hands the scene's
// `RewardCoins` to one AdManager operation, which the component types below choose. On its
// own it does nothing more than log.
#include "engine/core/Component.h"

namespace game {

class AdManager;

class RewardBtnHandler : public eng::Component {
  WS_COMPONENT(RewardBtnHandler)
 public:
  int RewardCoins = 0;  // coins the operation pays (at most once: AdManager keeps the rule)

  void onStart() override;

 protected:
  virtual void reward(AdManager& /*ads*/) {}

 private:
  void clicked();
  int subscription_ = 0;
};

}  // namespace game
