/*
 * Runs the share pop-up: Open shows and animates it, ShareClick hands over the link and asks for
 * the coins, and both ShareClick and Close end by hiding it.
 */
#include "game/promotion/SharePage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/PopUpMotion.h"

namespace game {

eng::Ref<SharePage> SharePage::instance;

void SharePage::onCreate() {
  instance = this;
  PopUpMotion::hide(*this);
}

void SharePage::onDisable() { PopUpMotion::holdKeys(*this, false); }

void SharePage::onDestroy() {
  PopUpMotion::holdKeys(*this, false);
  // Only the page's own reference is dropped, not that of a newer page.
  if (instance.get() == this) instance.reset();
}

void SharePage::Open() {
  PopUpMotion::show(*this);
  AdManager* ads = AdManager::instance.get();
  // An empty configured description leaves the scene's own text in place.
  if (ads && !ads->ShareDesc.empty() && Desc) Desc->text = ads->ShareDesc;
  if (PopUp) PopUpMotion::slideIn(*PopUp);
  if (CloseBtn) PopUpMotion::growIn(*CloseBtn, PopUpMotion::kCloseDelay);
}

void SharePage::ShareClick() {
  if (AdManager* ads = AdManager::instance.get()) {
    ads->FacebookShare(0);
    // Each click shares again; the "IsFBShared" key is what limits the coins to one payment.
    ads->PayOnce("IsFBShared", ads->ShareCoins, RewardDescType::Sharing);
  }
  Close();
}

void SharePage::Close() { PopUpMotion::hide(*this); }

WS_REGISTER(SharePage) {
  t.field("PopUp", &SharePage::PopUp)
      .field("CloseBtn", &SharePage::CloseBtn)
      .field("Desc", &SharePage::Desc)
      .op("Open", &SharePage::Open)
      .op("ShareClick", &SharePage::ShareClick)
      .op("Close", &SharePage::Close);
}

}  // namespace game
