/*
 * Runs the rating pop-up from opening to answer. Open clears the stars and both buttons, StarClick
 * lights stars and reveals one button, and RateClick or ThankYouClick raises RateSuccessCallBack
 * and closes. The page hides itself on creation and is reached through the static instance.
 */
#include "game/promotion/RatePage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/PopUpMotion.h"

namespace game {

eng::Ref<RatePage> RatePage::instance;
eng::Event<> RatePage::RateSuccessCallBack;

void RatePage::onCreate() {
  instance = this;
  PopUpMotion::hide(*this);
}

// Gives the keys back even when the object is switched off by something other than Close.
void RatePage::onDisable() { PopUpMotion::holdKeys(*this, false); }

void RatePage::onDestroy() {
  PopUpMotion::holdKeys(*this, false);
  // A newer page may have taken the static over; then its reference is left alone.
  if (instance.get() == this) instance.reset();
}

void RatePage::showButtons(bool rate, bool thankYou) {
  if (RateBtn) RateBtn->setActive(rate);
  if (ThankYouBtn) ThankYouBtn->setActive(thankYou);
}

void RatePage::Open() {
  PopUpMotion::show(*this);
  for (auto& star : FillStars)
    if (star) star->setActive(false);
  // No answer button shows until a star is chosen.
  showButtons(false, false);
  AdManager* ads = AdManager::instance.get();
  if (ads && !ads->RateDesc.empty() && Desc) Desc->text = ads->RateDesc;
  if (PopUp) PopUpMotion::slideIn(*PopUp);
}

void RatePage::StarClick(int stars) {
  showButtons(false, false);
  // With five highlights, a rating of 7 is cut to 5, while 0 lights none.
  const int lit = std::min<int>(stars, static_cast<int>(FillStars.size()));
  for (int i = 0; i < lit; ++i)
    if (auto& star = FillStars[static_cast<size_t>(i)]) star->setActive(true);
  // Exactly one button is asked for: 4 gives RateBtn, 3 gives ThankYouBtn.
  showButtons(stars >= kStoreStars, stars < kStoreStars);
}

void RatePage::RateClick() {
  AdManager* ads = AdManager::instance.get();
  const std::string link = "market://details?id=" + eng::Device::applicationId();
  eng::Log::infof("----- rate: ", link);
  eng::Device::openURL(link);
  // Without an AdManager no coins are paid, but the answer is still stored.
  if (ads) ads->PayOnce("IsRated", ads->RateCoins, RewardDescType::Rating);
  else eng::Store::current().setString("IsRated", "true");
  RateSuccessCallBack();
  Close();
}

void RatePage::ThankYouClick() {
  eng::Store::current().setString("IsRated", "true");
  RateSuccessCallBack();
  Close();
}

void RatePage::Close() { PopUpMotion::hide(*this); }

WS_REGISTER(RatePage) {
  t.field("PopUp", &RatePage::PopUp)
      .field("FillStars", &RatePage::FillStars)
      .field("RateBtn", &RatePage::RateBtn)
      .field("ThankYouBtn", &RatePage::ThankYouBtn)
      .field("Desc", &RatePage::Desc)
      .op("Open", &RatePage::Open)
      .op("StarClick", &RatePage::StarClick)
      .op("RateClick", &RatePage::RateClick)
      .op("ThankYouClick", &RatePage::ThankYouClick)
      .op("Close", &RatePage::Close);
}

}  // namespace game
