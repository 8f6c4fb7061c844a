#pragma once
// The one rewarded-video object a unit-based ad network shares with the whole app: loaded
// with a request and a unit id, shown, then loaded again for the next video. A show that
// fails is reported through its close. Events as MediationAdClient's: main thread, a later
// frame.
#include <string>

#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace eng {

class UnitRewardedVideoAd {
 public:
  virtual ~UnitRewardedVideoAd() = default;

  virtual void loadAd(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;

  Event<> onAdLoaded;
  Event<const std::string&> onAdFailedToLoad;
  Event<> onAdOpening;
  Event<> onAdStarted;
  Event<double, const std::string&> onAdRewarded;  // amount, reward type
  Event<> onAdClosed;
  Event<> onAdLeavingApplication;
};

}  // namespace eng
