/*
 * Runs the house advert from a delayed opening to its closing. Open only starts a timer, and
 * showMenuAd then shows the page and starts the animations. SetMenuAdTexture works apart from
 * them, placing the picture once AdManager has one.
 */
#include "game/promotion/MenuAdPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/render/RenderScene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/PopUpMotion.h"

namespace game {

eng::Ref<MenuAdPage> MenuAdPage::instance;
const char* const MenuAdPage::kPictureName = "code:house-advert";

void MenuAdPage::onCreate() {
  instance = this;
  PopUpMotion::hide(*this);
}

void MenuAdPage::onDisable() { PopUpMotion::holdKeys(*this, false); }

void MenuAdPage::onDestroy() {
  PopUpMotion::holdKeys(*this, false);
  // Cleared only while it still points here, so destroying an old page does not drop a newer one
  // that has registered itself in onCreate.
  if (instance.get() == this) instance.reset();
}

void MenuAdPage::Open() {
  const AdManager* ads = AdManager::instance.get();
  // The method is named by a string, so renaming showMenuAd means changing this too. Without
  // AdManager the delay is 1 second.
  invoke("showMenuAd", ads ? ads->menuAdDelay : 1);
}

void MenuAdPage::showMenuAd() {
  PopUpMotion::show(*this);
  if (MenuAdImg) eng::Tween::opacity(MenuAdImg->gameObject(), 1, kFadeIn).from(0).ease(eng::Ease::Linear).realTime();
  if (CloseBtn) {
    // An earlier showing may have been closed while the button was still growing, so its scale is
    // put back to 1 before growIn starts again.
    CloseBtn->transform().setLocalScale(eng::Vec3(1));
    PopUpMotion::growIn(*CloseBtn, PopUpMotion::kCloseDelay, kCloseGrow);
  }
}

void MenuAdPage::SetMenuAdTexture() {
  const AdManager* ads = AdManager::instance.get();
  if (!ads || !ads->menuAdImg || !MenuAdImg) return;
  eng::RenderScene::of(world()).materials().setTexture(kPictureName, *ads->menuAdImg);
  MenuAdImg->sprite = eng::AssetPath{kPictureName};
}

void MenuAdPage::MenuAdClick() {
  const AdManager* ads = AdManager::instance.get();
  const std::string link = ads ? ads->MenuAdLinkTo : std::string();
  eng::Log::info("MenuAdLink=" + link);
  eng::Device::openURL(link);
  Close();
}

void MenuAdPage::Close() { PopUpMotion::hide(*this); }

WS_REGISTER(MenuAdPage) {
  t.field("MenuAdImg", &MenuAdPage::MenuAdImg)
      .field("CloseBtn", &MenuAdPage::CloseBtn)
      .op("Open", &MenuAdPage::Open)
      .op("showMenuAd", &MenuAdPage::showMenuAd)
      .op("SetMenuAdTexture", &MenuAdPage::SetMenuAdTexture)
      .op("MenuAdClick", &MenuAdPage::MenuAdClick)
      .op("Close", &MenuAdPage::Close);
}

}  // namespace game
