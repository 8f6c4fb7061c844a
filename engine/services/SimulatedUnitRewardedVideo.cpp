/*
 * Cycles one shared video slot from empty through loading to loaded, and back to empty when a show
 * takes the advert. Nothing reloads by itself here: after a close or a failed load the caller has
 * to call loadAd() again. Screen moments are turned into queued events, with the reward placed by
 * the supply's payout setting.
 */
#include "engine/services/SimulatedUnitRewardedVideo.h"

#include "engine/core/Log.h"
#include "engine/services/AdSimulation.h"
#include "engine/services/SimulatedUnitClient.h"

namespace eng {

SimulatedUnitRewardedVideo::SimulatedUnitRewardedVideo(AdSimulation& sim, SimulatedAdSupply& supply)
    : sim_(sim), supply_(supply) {}

const char* SimulatedUnitRewardedVideo::stateName() const {
  switch (state_) {
    case State::Empty: return "empty";
    case State::Loading: return "loading";
    case State::Loaded: return "loaded";
  }
  return "empty";
}

void SimulatedUnitRewardedVideo::emit(Event<>& event) {
  sim_.later(0, [&event] { event(); });
}

void SimulatedUnitRewardedVideo::loadAd(const AdRequest&, const std::string& unitId) {
  if (state_ == State::Loading) {
    Log::infof("ads: ", SimulatedUnitClient::kName, " rewarded video is loading already");
    return;
  }
  // Reached only when no load is running, so a rejected call leaves the unit id of the pending
  // load alone.
  unitId_ = unitId;
  // A loaded video is kept and simply announced again; no new advert is drawn.
  if (state_ == State::Loaded) {
    emit(onAdLoaded);
    return;
  }
  state_ = State::Loading;
  sim_.later(supply_.drawLatency(), [this] { answerLoad(); });
}

void SimulatedUnitRewardedVideo::answerLoad() {
  ad_ = supply_.drawAd();
  state_ = ad_.fills ? State::Loaded : State::Empty;
  if (ad_.fills) onAdLoaded();
  else onAdFailedToLoad("No fill");
}

void SimulatedUnitRewardedVideo::show() {
  if (state_ != State::Loaded) {
    Log::infof("ads: ", SimulatedUnitClient::kName, " rewarded video is not loaded");
    return;
  }
  // Emptying the slot now lets the next load start while this video plays; the copy in the lambda
  // keeps that load from replacing the advert being shown.
  state_ = State::Empty;
  sim_.later(0, [this, ad = ad_] { begin(ad); });
}

void SimulatedUnitRewardedVideo::begin(ScriptedAd ad) {
  auto listener = [this](AdScreen::Moment m, bool watched) { onScreen(m, watched); };
  // The close arrives here without an opening or a reward before it.
  if (ad.failsToShow || !sim_.screen().open(supply_.advert(SimulatedUnitClient::kName, unitId_, ad), listener))
    emit(onAdClosed);  // this network has no show-failed event
}

void SimulatedUnitRewardedVideo::onScreen(AdScreen::Moment m, bool watched) {
  // BeforeClose pays at the video's end, AfterClose behind the closed event. With AfterClose, a
  // video closed with watched false sends the close alone.
  AdPayout payout = supply_.settings().payout;
  auto pay = [this] { sim_.later(0, [this] { onAdRewarded(kRewardAmount, kRewardType); }); };
  switch (m) {
    case AdScreen::Moment::Opened: emit(onAdOpening); emit(onAdStarted); break;
    case AdScreen::Moment::Ended:
      if (payout == AdPayout::BeforeClose) pay();
      break;
    case AdScreen::Moment::Clicked: emit(onAdLeavingApplication); break;
    case AdScreen::Moment::Closed:
      emit(onAdClosed);
      if (watched && payout == AdPayout::AfterClose) pay();
      break;
  }
}

}  // namespace eng
