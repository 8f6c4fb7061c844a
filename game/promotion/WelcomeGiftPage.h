#pragma once
// The first launch's gift: a panel with the gift's coins and a claim button. Claiming pays
// the coins (no coins-added pop-up) and closes the gift, and closing opens the menu.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace game {

class WelcomeGiftPage : public eng::Component {
  WS_COMPONENT(WelcomeGiftPage)
 public:
  static eng::Ref<WelcomeGiftPage> instance;
  eng::Ref<eng::GameObject> PopUp;
  eng::Ref<eng::Button> ClaimBtn;
  eng::Ref<eng::Text> Desc;  // set with the scene

  void Open();
  void claimBtnClick();
  void Close();
  bool showing() const;

  void onCreate() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace game
