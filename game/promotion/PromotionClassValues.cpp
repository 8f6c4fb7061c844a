/*
 * Clears the static state that would otherwise outlive a world and leak into the next run of the
 * same process.
 */
#include "game/promotion/PromotionClassValues.h"

#include "game/promotion/AdController.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/AdsDisplayCheck.h"
#include "game/promotion/CallbacksController.h"
#include "game/promotion/CoinsAddedPopUp.h"
#include "game/promotion/ExitPopUp.h"
#include "game/promotion/LCMoreGames.h"
#include "game/promotion/MenuAdPage.h"
#include "game/promotion/MenuSceneRequest.h"
#include "game/promotion/RatePage.h"
#include "game/promotion/SharePage.h"
#include "game/promotion/SocialBtnsController.h"
#include "game/promotion/WebViewController.h"
#include "game/promotion/WelcomeGiftPage.h"

namespace game {

void resetPromotionClassValues() {
  // A claim left standing would make the next run's first claim() return false.
  MenuSceneRequest::reset();
  // RateBtnHandler's listener captures its own component, so one left from an earlier run must not
  // be called by a later rating.
  RatePage::RateSuccessCallBack.clear();
  AdManager::instance.reset();
  AdController::instance.reset();
  AdsDisplayCheck::instance.reset();
  CallbacksController::instance.reset();
  CoinsAddedPopUp::instance.reset();
  ExitPopUp::instance.reset();
  LCMoreGames::instance.reset();
  MenuAdPage::instance.reset();
  RatePage::instance.reset();
  SharePage::instance.reset();
  SocialBtnsController::instance.reset();
  WebViewController::instance.reset();
  WelcomeGiftPage::instance.reset();
}

}  // namespace game
