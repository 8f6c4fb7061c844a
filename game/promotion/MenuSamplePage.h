#pragma once
// The sample menu the test pages return to: a way back to the ad test page and on to the
// game's own menu.
#include "engine/core/Component.h"

namespace game {

class MenuSamplePage : public eng::Component {
  WS_COMPONENT(MenuSamplePage)
 public:
  static constexpr const char* kGameMenuScene = "Menu";

  void OpenAdsCheck();
  void OpenGameMenu();
};

}  // namespace game
