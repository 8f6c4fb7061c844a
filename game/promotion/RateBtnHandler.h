#pragma once
// Connects a scene button (the menu's RATE US) to the rate pop-up. A game rated already has a
// button that does nothing; rating through the pop-up makes it do nothing from then on.
#include "engine/core/Component.h"

namespace game {

class RateBtnHandler : public eng::Component {
  WS_COMPONENT(RateBtnHandler)
 public:
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void onClick();
  void onRated();
  int rated_ = 0;  // subscription to the pop-up's "rated"
};

}  // namespace game
