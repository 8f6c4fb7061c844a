/*
 * Polls for a back press late in each frame and sends it to the web view bridge, openPanel or
 * closePanel. These share isNativeExtiOpened: openPanel sets it, closePanel clears it, and
 * onEnable reads it to take the pages' keys again after a disable has released them.
 */
#include "game/promotion/ExitPopUp.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/PopUpMotion.h"
#include "game/promotion/WebViewController.h"

namespace game {

eng::Ref<ExitPopUp> ExitPopUp::instance;

void ExitPopUp::onCreate() {
  instance = this;
  if (ExitInNoNet) ExitInNoNet->setActive(false);
}

void ExitPopUp::onLateFrame() {
  auto* input = world().system<eng::InputSystem>();
  if (!input || input->backPressTaken() || !input->backPressed()) return;
  // Another pop-up or a platform screen holding the keys is left alone, unless a web view
  // covers it all.
  const bool heldByOthers = input->pageKeysHeld() && !isNativeExtiOpened;
  const WebViewController* web = WebViewController::instance.get();
  // When the panel is open the hold counts as this component's own, so the press goes on and can
  // close it.
  if (heldByOthers && !(web && web->viewShowing())) return;
  input->takeBackPress();
  backPressed();
}

void ExitPopUp::backPressed() {
  WebViewController* web = WebViewController::instance.get();
  if (web && web->viewShowing()) return web->BackPressedAction();
  const bool online = AdManager::instance && AdManager::instance->isWifi_OR_Data_Availble();
  // An open panel comes before the exit page: if the device goes online while it shows, back still
  // closes it.
  if (web && online && !isNativeExtiOpened && !web->exitLink().empty()) return web->BackPressedAction();
  if (isNativeExtiOpened) closePanel();
  else openPanel();
}

void ExitPopUp::openPanel() {
  // Without a panel object the flag stays false and no keys are held for something the player
  // cannot see.
  if (!ExitInNoNet) return;
  ExitInNoNet->setActive(true);
  if (PopUp) PopUpMotion::slideIn(*PopUp);
  if (YesBtn) PopUpMotion::growIn(*YesBtn, kYesGrowDelay);
  if (NoBtn) PopUpMotion::growIn(*NoBtn, kNoGrowDelay);
  isNativeExtiOpened = true;
  holdKeys(true);
}

void ExitPopUp::closePanel() {
  if (ExitInNoNet) ExitInNoNet->setActive(false);
  isNativeExtiOpened = false;
  holdKeys(false);
}

void ExitPopUp::YesClick() { eng::Device::quit(world()); }

void ExitPopUp::NoClick() { closePanel(); }

void ExitPopUp::holdKeys(bool on) { PopUpMotion::holdKeys(*this, on); }

void ExitPopUp::onEnable() {
  if (isNativeExtiOpened) holdKeys(true);
}

// The flag is left alone here, so a panel still open gets its keys back in onEnable.
void ExitPopUp::onDisable() { holdKeys(false); }

void ExitPopUp::onDestroy() { holdKeys(false); }

WS_REGISTER(ExitPopUp) {
  t.field("ExitInNoNet", &ExitPopUp::ExitInNoNet)
      .field("PopUp", &ExitPopUp::PopUp)
      .field("YesBtn", &ExitPopUp::YesBtn)
      .field("NoBtn", &ExitPopUp::NoBtn)
      .op("YesClick", &ExitPopUp::YesClick)
      .op("NoClick", &ExitPopUp::NoClick);
}

}  // namespace game
