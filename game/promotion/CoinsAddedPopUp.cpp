/*
 * Shows a coin reward and handles the offer of one more video. Open fills the texts and starts the
 * motions; WatchVideoClick asks AdManager for the video and hides the panel while it plays. The
 * result comes back to onExtraVideo, which either pays through CallbacksController and closes, or
 * shows the panel again. awayForVideo_ links the two steps.
 */
#include "game/promotion/CoinsAddedPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/promotion/AdController.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/CallbacksController.h"
#include "game/promotion/PopUpMotion.h"

namespace game {

eng::Ref<CoinsAddedPopUp> CoinsAddedPopUp::instance;

void CoinsAddedPopUp::onCreate() {
  instance = this;
  PopUpMotion::hide(*this);
}

void CoinsAddedPopUp::onDisable() { PopUpMotion::holdKeys(*this, false); }

void CoinsAddedPopUp::onDestroy() {
  // Repeats the call of onDisable, so that destruction does not rely on onDisable having run
  // first.
  PopUpMotion::holdKeys(*this, false);
  if (instance.get() == this) instance.reset();
}

const char* CoinsAddedPopUp::thankYouLine(RewardDescType kind) {
  switch (kind) {
    case RewardDescType::WatchVideo: return "Thank you for Watching!";
    case RewardDescType::Sharing: return "Thank you for Sharing!";
    case RewardDescType::Rating: return "Thank you for Rating!";
    case RewardDescType::Notification:
    // An empty line, unlike null, is written to Desc and so wipes the thanks left by an earlier
    // opening.
    case RewardDescType::Other: return "";
    case RewardDescType::WelcomeGift: break;
  }
  return nullptr;
}

void CoinsAddedPopUp::Open(int coins, RewardDescType kind) {
  PopUpMotion::show(*this);
  if (const char* line = thankYouLine(kind); line && Desc) Desc->text = line;
  if (RewardDesc) RewardDesc->text = "Your reward " + std::to_string(coins) + " Coins";
  if (PopUp) PopUpMotion::slideIn(*PopUp);
  if (CloseBtn) PopUpMotion::growIn(*CloseBtn, PopUpMotion::kCloseDelay);
}

void CoinsAddedPopUp::Close() { PopUpMotion::hide(*this); }

void CoinsAddedPopUp::WatchVideoClick() {
  AdManager* ads = AdManager::instance.get();
  if (!ads) return;
  ads->ShowRewardVideoWithCallback(*this, [this](bool rewarded) { onExtraVideo(rewarded); });
  // The advert panel draws under the pop-ups: step aside while the video plays.
  if (const AdController* adapter = AdController::instance.get(); adapter && adapter->IsRewardVideoRequested) {
    // Set only when the adapter counts a video as showing. Otherwise the pop-up stays on screen
    // and the player can press again.
    awayForVideo_ = true;
    PopUpMotion::hide(*this);
  }
}

void CoinsAddedPopUp::onExtraVideo(bool rewarded) {
  AdManager* ads = AdManager::instance.get();
  // The flag is copied and cleared before any return, so a later result cannot bring the pop-up
  // back on the strength of an old video.
  const bool wasAway = awayForVideo_;
  awayForVideo_ = false;
  if (!rewarded || !ads) {
    if (wasAway) PopUpMotion::show(*this);  // back as it was: the offer stays open
    return;
  }
  // The amount is read when the video pays, not when the button was pressed.
  const int coins = ads->RewardToWatchAnotherVideo;
  if (CallbacksController* rewards = CallbacksController::instance.get())
    rewards->AddCoins(coins, RewardDescType::WatchVideo, RewardType::WatchVideoAgain);
  ads->ShowToast(std::to_string(coins) + " coins added successfully");
  // Needed for a pop-up that was not hidden for the video; one that was is hidden already.
  Close();
  ads->ShowToast(std::to_string(coins) + " Coins added successfully");
}

WS_REGISTER(CoinsAddedPopUp) {
  t.field("PopUp", &CoinsAddedPopUp::PopUp)
      .field("CloseBtn", &CoinsAddedPopUp::CloseBtn)
      .field("Desc", &CoinsAddedPopUp::Desc)
      .field("RewardDesc", &CoinsAddedPopUp::RewardDesc)
      .op("Close", &CoinsAddedPopUp::Close)
      .op("WatchVideoClick", &CoinsAddedPopUp::WatchVideoClick);
}

}  // namespace game
