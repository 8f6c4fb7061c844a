/*
 * Takes one interstitial through states that never lead back: new, loading, then loaded or failed,
 * and shown after loaded; destroying it ends any of them. Loading and showing change the state at
 * once and leave the rest to later(), which also carries the screen's moments out as events.
 */
#include "engine/services/SimulatedUnitInterstitial.h"

#include "engine/core/Log.h"
#include "engine/services/AdSimulation.h"
#include "engine/services/SimulatedUnitClient.h"

namespace eng {

SimulatedUnitInterstitial::SimulatedUnitInterstitial(AdSimulation& sim, SimulatedAdSupply& supply,
                                                     std::string unitId)
    : sim_(sim), supply_(supply), unitId_(std::move(unitId)) {}

const char* SimulatedUnitInterstitial::stateName() const {
  switch (state_) {
    case State::New: return "new";
    case State::Loading: return "loading";
    case State::Loaded: return "loaded";
    case State::Shown: return "shown";
    case State::Failed: return "failed";
    case State::Destroyed: return "destroyed";
  }
  return "new";
}

// The object must be owned by a shared_ptr: without one the weak pointer is empty and each queued
// step is silently dropped. While fn runs, the locked pointer keeps the object alive even if a
// handler releases the last outside reference.
void SimulatedUnitInterstitial::later(double seconds, void (SimulatedUnitInterstitial::*fn)()) {
  std::weak_ptr<SimulatedUnitInterstitial> self = weak_from_this();
  sim_.later(seconds, [self, fn] {
    auto me = self.lock();
    if (me && me->state_ != State::Destroyed) (me.get()->*fn)();
  });
}

void SimulatedUnitInterstitial::loadAd(const AdRequest&) {
  // A failed load counts as used too: calling again after "failed" only logs, and no event
  // follows.
  if (state_ != State::New) {
    Log::infof("ads: ", SimulatedUnitClient::kName, " interstitial ", unitId_, " is ", stateName(),
               ": a new load needs a new object");
    return;
  }
  state_ = State::Loading;
  later(supply_.drawLatency(), &SimulatedUnitInterstitial::answerLoad);
}

void SimulatedUnitInterstitial::answerLoad() {
  ad_ = supply_.drawAd();
  state_ = ad_.fills ? State::Loaded : State::Failed;
  if (ad_.fills) onAdLoaded();
  else onAdFailedToLoad("No fill");
}

void SimulatedUnitInterstitial::show() {
  if (state_ != State::Loaded) {
    Log::infof("ads: ", SimulatedUnitClient::kName, " interstitial ", unitId_, " is not loaded");
    return;
  }
  state_ = State::Shown;
  later(0, &SimulatedUnitInterstitial::begin);
}

void SimulatedUnitInterstitial::begin() {
  std::weak_ptr<SimulatedUnitInterstitial> self = weak_from_this();
  // The listener may outlive the object, so the weak pointer is tested before this is touched. A
  // destroyed object that still exists passes the test, and later() then drops its events.
  auto listener = [this, self](AdScreen::Moment m, bool) {
    if (self.expired()) return;
    if (m == AdScreen::Moment::Opened) later(0, &SimulatedUnitInterstitial::emitOpening);
    if (m == AdScreen::Moment::Clicked) later(0, &SimulatedUnitInterstitial::emitLeaving);
    if (m == AdScreen::Moment::Closed) later(0, &SimulatedUnitInterstitial::emitClosed);
  };
  if (ad_.failsToShow || !sim_.screen().open(supply_.advert(SimulatedUnitClient::kName, unitId_, ad_), listener))
    later(0, &SimulatedUnitInterstitial::emitClosed);  // this network has no show-failed event
}

}  // namespace eng
