#pragma once
// A placement-based ad network: initialised with a game id where the platform supports it;
// its placements load by themselves, and a show reports Finished, Skipped or Failed to the
// options' callback (main thread, a later frame). The default placement is its interstitial.
#include <string>

#include "engine/services/AdTypes.h"

namespace eng {

class PlacementAdClient {
 public:
  virtual ~PlacementAdClient() = default;

  virtual bool isSupported() const = 0;
  virtual void initialize(const std::string& gameId) = 0;
  virtual bool isReady() const = 0;  // the default placement
  virtual bool isReady(const std::string& placementId) const = 0;
  virtual void show(const ShowOptions& options) = 0;  // the default placement
  virtual void show(const std::string& placementId, const ShowOptions& options) = 0;
};

}  // namespace eng
