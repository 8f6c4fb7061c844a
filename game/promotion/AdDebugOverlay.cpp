/*
 * Shows the live state of the ad system as text that a key switches on and off. The key is chosen
 * once at creation; after that each frame handles the toggle and, while the panel is visible,
 * rebuilds the text. The report goes from the networks to AdManager's rotation and pacing and then
 * to the flags of whichever adapters exist. It only reads this state, so a missing service or
 * manager becomes a line of text or is left out.
 */
#include "game/promotion/AdDebugOverlay.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/services/AdServices.h"
#include "engine/services/SimulatedMediationClient.h"
#include "engine/services/SimulatedPlacementClient.h"
#include "engine/services/SimulatedUnitClient.h"
#include "engine/ui/Text.h"
#include "game/flight/FlightKeys.h"
#include "game/promotion/AdController.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/AdsDisplayCheck.h"

namespace game {

namespace {

const char* yes(bool b) { return b ? "yes" : "no"; }

std::string seconds(double s) {
  // snprintf cuts off anything beyond the buffer, so a huge value is shortened rather than written
  // past the end. For example, 12.34 gives "12.3 s".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", s);
  return buf;
}

}  // namespace

eng::Key AdDebugOverlay::keyFromSetting(const char* name) {
  // An unset variable and an empty one both mean the default, without an error in the log.
  if (!name || !*name) return kDefaultKey;
  auto key = eng::keyFromName(name);
  // The key is dereferenced only after it is known to hold a value; an unknown name falls through
  // to the error below.
  bool gameKey = key && FlightKeys::isGameKey(*key);
  if (!key || gameKey) {
    eng::Log::errorf("ads: WS_AD_OVERLAY_KEY '", name, "' is ", key ? "one of the game's own keys" : "no key",
                     "; the overlay keeps ", eng::keyName(kDefaultKey));
    return kDefaultKey;
  }
  return *key;
}

void AdDebugOverlay::onCreate() { key_ = keyFromSetting(std::getenv("WS_AD_OVERLAY_KEY")); }

void AdDebugOverlay::onFrame() {
  auto* input = world().system<eng::InputSystem>();
  // The toggle runs before the refresh, so a panel opened in this frame already shows current
  // text.
  if (input && input->keyDownThisFrame(key_) && Panel) Panel->setActive(!Panel->activeSelf());
  if (Panel && Panel->activeInHierarchy() && Lines) Lines->text = report();
}

std::string AdDebugOverlay::networkLines() const {
  auto* ads = world().system<eng::AdServices>();
  if (!ads) return "Ad networks: none in this world\n";
  std::string out;
  // Simulated clients can name their exact state. Where there is none, the general interface
  // answers only ready or not ready.
  if (auto* n1 = ads->simulatedMediation())
    out += std::string("Network 1: interstitial ") + n1->interstitialState() + ", video " + n1->videoState() + "\n";
  else
    out += std::string("Network 1: interstitial ready ") + yes(ads->mediation().isInterstitialReady()) +
           ", video ready " + yes(ads->mediation().isRewardedVideoAvailable()) + "\n";
  // The unit object belongs to an adapter, not to the service, so it is read from AdController or,
  // without one, from AdsDisplayCheck. No adapter or no unit reads "none"; a unit that is not
  // loaded reads "loading".
  const AdNetworkAdapter* a = AdController::instance.get();
  if (!a) a = AdsDisplayCheck::instance.get();
  std::string interstitial = !a || !a->AdmobInterstitial ? "none" : a->AdmobInterstitial->isLoaded() ? "loaded" : "loading";
  if (auto* n2 = ads->simulatedUnitBased())
    out += "Network 2: interstitial " + interstitial + ", video " + n2->simulatedVideo().stateName() + "\n";
  else
    out += "Network 2: interstitial " + interstitial + ", video loaded " + yes(ads->unitBased().rewardedVideo().isLoaded()) + "\n";
  eng::PlacementAdClient& n3 = ads->placementBased();
  out += std::string("Network 3: ") + (n3.isSupported() ? "supported" : "unsupported") + ", interstitial ready " +
         yes(n3.isReady()) + ", video ready " + yes(n3.isReady(eng::SimulatedPlacementClient::kRewardedPlacement)) + "\n";
  const eng::AdScreen& screen = ads->simulation().screen();
  if (screen.showing())
    out += "On screen: " + screen.advert().network + " " + eng::adUnitKindName(screen.advert().kind) + ", " +
           seconds(screen.elapsed()) + "\n";
  return out;
}

std::string AdDebugOverlay::adapterLine(const char* label, const AdNetworkAdapter& a) {
  return std::string(label) + ": IsRewardVideoRequested " + yes(a.IsRewardVideoRequested) + ", IsVideoRewarded " +
         yes(a.IsVideoRewarded) + ", IsRequestedAdmobRewardBasedVideo " + yes(a.IsRequestedAdmobRewardBasedVideo) +
         ", IsUnityAdRequested " + yes(a.IsUnityAdRequested) + ", IsUnityVideoRequested " +
         yes(a.IsUnityVideoRequested) + ", IsEnableUnityInterstital " + yes(a.IsEnableUnityInterstital) +
         ", IsEnableUnityReward " + yes(a.IsEnableUnityReward) + ", RequestCount " + std::to_string(a.RequestCount) +
         "\n";
}

std::string AdDebugOverlay::report() const {
  std::string out = networkLines();
  if (const AdManager* m = AdManager::instance.get()) {
    // An index of -1 means that no list entry is selected.
    out += "Rotation: interstitial index " + std::to_string(m->AdIndexAtRAdsList) + ", video index " +
           std::to_string(m->AdIndexAtVideoRAdsList) + "\n";
    // The same sum that AdManager compares with its clock: last attempt at 40 s plus a delay of 30
    // gives 70.0 s.
    out += "Pacing: next interstitial at " + seconds(m->LastAdShownTime + m->AdDelay) + " (now " +
           seconds(world().time().time) + ")\n";
  } else {
    out += "No AdManager in this run\n";
  }
  if (const AdController* c = AdController::instance.get()) out += adapterLine("AdController", *c);
  if (const AdsDisplayCheck* d = AdsDisplayCheck::instance.get()) out += adapterLine("AdsDisplayCheck", *d);
  return out;
}

WS_REGISTER(AdDebugOverlay) {
  t.field("Panel", &AdDebugOverlay::Panel).field("Lines", &AdDebugOverlay::Lines);
}

}  // namespace game
