#pragma once
// Small value types shared by the ad network interfaces.
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace eng {

// The two kinds of full-screen advert the networks serve.
enum class AdUnitKind { RewardedVideo, Interstitial };
const char* adUnitKindName(AdUnitKind kind);  // "rewarded video", "interstitial"

// What a network reports when a load or a show goes wrong.
struct AdError {
  int code = 0;
  std::string description;
};

// The targeting a unit-based network's load takes; the game sends it empty.
struct AdRequest {
  std::vector<std::string> keywords;
  std::vector<std::string> testDevices;
};

// How a placement-based network's show ended.
enum class ShowResult { Failed, Skipped, Finished };
const char* showResultName(ShowResult result);  // "Failed", "Skipped", "Finished"

// The options of a placement show: its result callback, dropped once the callback's owner
// is destroyed.
struct ShowOptions {
  OwnedCallback<ShowResult> resultCallback;
};

}  // namespace eng
