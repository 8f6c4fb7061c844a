/*
 * Shows the first-launch gift panel, pays its coins and hands control on to the menu. Open makes
 * the panel visible and starts its motions. A claim pays through CallbacksController, disables the
 * button and runs Close, which hides the panel and asks AdManager for the first scene.
 */
#include "game/promotion/WelcomeGiftPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/CallbacksController.h"
#include "game/promotion/PopUpMotion.h"

namespace game {

eng::Ref<WelcomeGiftPage> WelcomeGiftPage::instance;

void WelcomeGiftPage::onCreate() {
  instance = this;
  PopUpMotion::hide(*this);
}

void WelcomeGiftPage::onDisable() { PopUpMotion::holdKeys(*this, false); }

void WelcomeGiftPage::onDestroy() {
  PopUpMotion::holdKeys(*this, false);
  // Clears the static only while it still points here, so a page created later keeps its place.
  if (instance.get() == this) instance.reset();
}

bool WelcomeGiftPage::showing() const { return gameObject().activeSelf(); }

void WelcomeGiftPage::Open() {
  eng::Log::error("----------- welcomegift open");
  PopUpMotion::show(*this);
  if (PopUp) PopUpMotion::slideIn(*PopUp);
  if (ClaimBtn) PopUpMotion::growIn(ClaimBtn->gameObject(), PopUpMotion::kSlideDuration);
}

void WelcomeGiftPage::claimBtnClick() {
  if (ClaimBtn && !ClaimBtn->interactable) return;  // claimed already
  AdManager* ads = AdManager::instance.get();
  CallbacksController* rewards = CallbacksController::instance.get();
  if (ads && rewards) rewards->AddCoins(ads->WelcomeGiftReward, RewardDescType::WelcomeGift, RewardType::WelcomeGift);
  // Once disabled, a further click returns at the top and cannot pay twice.
  if (ClaimBtn) ClaimBtn->interactable = false;
  Close();
}

void WelcomeGiftPage::Close() {
  // Read before hide, because a Close on a page that was not showing must not load the first
  // scene.
  const bool wasShowing = showing();
  PopUpMotion::hide(*this);
  if (!wasShowing) return;
  if (AdManager* ads = AdManager::instance.get()) ads->LoadFirstScene();
}

WS_REGISTER(WelcomeGiftPage) {
  t.field("PopUp", &WelcomeGiftPage::PopUp)
      .field("ClaimBtn", &WelcomeGiftPage::ClaimBtn)
      .field("Desc", &WelcomeGiftPage::Desc)
      .op("Open", &WelcomeGiftPage::Open)
      .op("claimBtnClick", &WelcomeGiftPage::claimBtnClick)
      .op("Close", &WelcomeGiftPage::Close);
}

}  // namespace game
