/*
 * Drives two advert slots, one per unit, that go from empty to loading to ready and back to empty
 * when a show takes the advert. A load queues its answer after a drawn latency, and that answer
 * draws the scripted advert and settles the state. A show passes a copy of the advert to a queued
 * begin step, which opens it on the simulation's screen; the screen's moments come back through a
 * listener that queues the client's events. The video slot refills itself, while the interstitial
 * slot stays empty until the next load call.
 */
#include "engine/services/SimulatedMediationClient.h"

#include "engine/core/Log.h"
#include "engine/services/AdSimulation.h"

namespace eng {

namespace {

const AdError kNoFill{509, "No ads to show"};
const AdError kNotReady{520, "No ads to show: none is loaded"};
const AdError kShowFailed{521, "Show failed"};

}  // namespace

SimulatedMediationClient::SimulatedMediationClient(AdSimulation& sim)
    : sim_(sim),
      interstitialSupply_(sim, kNetwork, AdUnitKind::Interstitial),
      videoSupply_(sim, kNetwork, AdUnitKind::RewardedVideo) {}

const char* SimulatedMediationClient::stateName(State s) {
  switch (s) {
    case State::Empty: return "empty";
    case State::Loading: return "loading";
    case State::Ready: return "ready";
  }
  return "empty";
}

// The queued call holds a reference to the event, not a copy, so the event's owner must still
// exist when the queue runs.
void SimulatedMediationClient::emit(Event<>& event) {
  sim_.later(0, [&event] { event(); });
}

void SimulatedMediationClient::init(const std::string& appKey, AdUnitKind unit) {
  // Both units share this key, and a repeated call still replaces it, so adverts opened later
  // carry the latest one.
  appKey_ = appKey;
  Slot& slot = unit == AdUnitKind::Interstitial ? interstitial_ : video_;
  // A repeat for the same unit stops here, which keeps the first video load to one per client.
  if (slot.initialised) return;
  slot.initialised = true;
  Log::infof("ads: ", kName, " initialised for ", adUnitKindName(unit), " with app key ", appKey);
  if (unit == AdUnitKind::RewardedVideo) loadVideo();
}

void SimulatedMediationClient::shouldTrackNetworkState(bool track) { trackNetworkState_ = track; }

void SimulatedMediationClient::onApplicationPause(bool paused) {
  Log::infof("ads: ", kName, " application ", paused ? "paused" : "resumed");
}

void SimulatedMediationClient::validateIntegration() {
  Log::infof("ads: ", kName, " integration: simulated; app key '", appKey_, "'; interstitial unit ",
             interstitial_.initialised ? "initialised" : "not initialised", "; rewarded-video unit ",
             video_.initialised ? "initialised" : "not initialised", "; network state ",
             trackNetworkState_ ? "tracked" : "not tracked");
}

// ---------------------------------------------------------------- interstitial

void SimulatedMediationClient::loadInterstitial() {
  if (!interstitial_.initialised) {
    sim_.later(0, [this] { interstitialAdLoadFailed(AdError{508, "The interstitial unit is not initialised"}); });
    return;
  }
  if (interstitial_.state != State::Empty) return;  // one load at a time; a loaded one stays
  interstitial_.state = State::Loading;
  sim_.later(interstitialSupply_.drawLatency(), [this] {
    interstitial_.ad = interstitialSupply_.drawAd();
    // The state is settled before the event goes out, so a handler can show a filled advert, or
    // ask for a new load after a failure, straight away.
    interstitial_.state = interstitial_.ad.fills ? State::Ready : State::Empty;
    if (interstitial_.ad.fills) interstitialAdReady();
    else interstitialAdLoadFailed(kNoFill);
  });
}

void SimulatedMediationClient::showInterstitial() {
  if (interstitial_.state != State::Ready) {
    sim_.later(0, [this] { interstitialAdShowFailed(kNotReady); });
    return;
  }
  // Emptied before the show is queued: a second show in the same frame gets the not-ready failure,
  // and a new load may start meanwhile. That load overwrites the slot's advert, hence the copy in
  // the lambda.
  interstitial_.state = State::Empty;
  sim_.later(0, [this, ad = interstitial_.ad] { beginInterstitial(ad); });
}

void SimulatedMediationClient::beginInterstitial(ScriptedAd ad) {
  auto listener = [this](AdScreen::Moment m, bool) {
    switch (m) {
      case AdScreen::Moment::Opened: emit(interstitialAdOpened); emit(interstitialAdShowSucceeded); break;
      case AdScreen::Moment::Clicked: emit(interstitialAdClicked); break;
      case AdScreen::Moment::Closed: emit(interstitialAdClosed); break;
      case AdScreen::Moment::Ended: break;
    }
  };
  // An advert scripted to fail never reaches the screen; a screen that refuses to open ends in the
  // same failure event.
  if (ad.failsToShow || !sim_.screen().open(interstitialSupply_.advert(kName, "app key " + appKey_, ad), listener))
    sim_.later(0, [this] { interstitialAdShowFailed(kShowFailed); });
}

// ---------------------------------------------------------------- rewarded video

void SimulatedMediationClient::loadVideo() {
  if (video_.state != State::Empty) return;
  video_.state = State::Loading;
  sim_.later(videoSupply_.drawLatency(), [this] {
    video_.ad = videoSupply_.drawAd();
    if (!video_.ad.fills) {
      // Must come before the retry, because loadVideo() returns at once unless the slot is empty.
      video_.state = State::Empty;
      loadVideo();  // it keeps trying, as the real client does
      return;
    }
    video_.state = State::Ready;
    rewardedVideoAvailabilityChanged(true);
  });
}

void SimulatedMediationClient::showRewardedVideo() {
  if (video_.state != State::Ready) {
    sim_.later(0, [this] { rewardedVideoAdShowFailed(kNotReady); });
    return;
  }
  video_.state = State::Empty;
  // Queued ahead of the begin step, as the slot stopped being available when the show took its
  // advert.
  sim_.later(0, [this] { rewardedVideoAvailabilityChanged(false); });
  sim_.later(0, [this, ad = video_.ad] { beginVideo(ad); });
}

void SimulatedMediationClient::beginVideo(ScriptedAd ad) {
  auto listener = [this](AdScreen::Moment m, bool watched) { onVideoScreen(m, watched); };
  if (ad.failsToShow || !sim_.screen().open(videoSupply_.advert(kName, "app key " + appKey_, ad), listener)) {
    sim_.later(0, [this] { rewardedVideoAdShowFailed(kShowFailed); });
    // No close will come from a screen that did not open, so the refill has to start here.
    loadVideo();
  }
}

void SimulatedMediationClient::onVideoScreen(AdScreen::Moment m, bool watched) {
  // The payout setting picks the moment of the reward. With BeforeClose it is queued at the
  // video's end and the close adds none; with AfterClose it is queued behind the closed event, and
  // only if the video was watched.
  AdPayout payout = videoSupply_.settings().payout;
  auto pay = [this] { sim_.later(0, [this] { rewardedVideoAdRewarded(kPlacement); }); };
  switch (m) {
    case AdScreen::Moment::Opened: emit(rewardedVideoAdOpened); emit(rewardedVideoAdStarted); break;
    case AdScreen::Moment::Ended:
      emit(rewardedVideoAdEnded);
      if (payout == AdPayout::BeforeClose) pay();
      break;
    case AdScreen::Moment::Clicked: break;
    case AdScreen::Moment::Closed:
      emit(rewardedVideoAdClosed);
      if (watched && payout == AdPayout::AfterClose) pay();
      loadVideo();
      break;
  }
}

}  // namespace eng
