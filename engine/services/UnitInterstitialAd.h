#pragma once
// One interstitial of a unit-based ad network: created for a unit id, loaded once, shown
// once, then destroyed; a new advert needs a new object. A show that fails is reported
// through its close. Events as MediationAdClient's: main thread, a later frame.
#include <string>

#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace eng {

class UnitInterstitialAd {
 public:
  virtual ~UnitInterstitialAd() = default;

  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  // Lets go of the advert; the object sends no events afterwards.
  virtual void destroy() = 0;

  Event<> onAdLoaded;
  Event<const std::string&> onAdFailedToLoad;
  Event<> onAdOpening;
  Event<> onAdClosed;
  Event<> onAdLeavingApplication;
};

}  // namespace eng
