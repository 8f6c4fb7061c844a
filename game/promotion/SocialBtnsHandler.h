#pragma once
// A scene button that opens the social panel (`Show` true) or closes it, through AdManager's
// ShowSocialBtns and HideSocialBtns; its click is subscribed when its object starts.
#include "engine/core/Component.h"

namespace game {

class SocialBtnsHandler : public eng::Component {
  WS_COMPONENT(SocialBtnsHandler)
 public:
  bool Show = true;

  void onStart() override;

 private:
  void clicked();
  int subscription_ = 0;
};

}  // namespace game
