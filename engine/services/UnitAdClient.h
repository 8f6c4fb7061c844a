#pragma once
// A unit-based ad network: initialised with an app id; each interstitial is an object of its
// own, while one rewarded-video object serves every caller.
#include <memory>
#include <string>

#include "engine/services/UnitInterstitialAd.h"
#include "engine/services/UnitRewardedVideoAd.h"

namespace eng {

class UnitAdClient {
 public:
  virtual ~UnitAdClient() = default;

  virtual void initialize(const std::string& appId) = 0;
  virtual std::shared_ptr<UnitInterstitialAd> createInterstitial(const std::string& unitId) = 0;
  virtual UnitRewardedVideoAd& rewardedVideo() = 0;
};

}  // namespace eng
