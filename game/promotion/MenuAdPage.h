#pragma once
// The house advert over the menu: the downloaded picture fades in a moment after the menu has
// loaded, a tap on it opens the advertised page, and its close button grows in late.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

namespace game {

class MenuAdPage : public eng::Component {
  WS_COMPONENT(MenuAdPage)
 public:
  static constexpr float kFadeIn = 1;        // seconds, on the real clock
  static constexpr float kCloseGrow = 0.4f;  // seconds: this close button grows faster
  static const char* const kPictureName;     // the house advert's picture among the code-made textures
  eng::Ref<eng::Image> MenuAdImg;
  eng::Ref<eng::GameObject> CloseBtn;
  static eng::Ref<MenuAdPage> instance;

  void Open();  // shows the advert menuAdDelay s later
  void showMenuAd();
  void SetMenuAdTexture();
  void MenuAdClick();
  void Close();

  void onCreate() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace game
