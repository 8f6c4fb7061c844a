/*
 * Puts the ad adapters into a test world as scene objects and reads back from the log what they
 * did. The start templates call spawnAdapters once the networks are configured; results, count and
 * shownNetworks then scan the lines captured since. Reachability is class-wide device state, so it
 * is forced before a test and reset after it.
 */
#include "game/promotion/AdAdapterFixture.h"

#include "engine/services/SimulatedMediationClient.h"
#include "engine/services/SimulatedPlacementClient.h"
#include "engine/services/SimulatedUnitClient.h"

namespace testing_support {

void AdAdapterFixture::SetUp() {
  WorldFixture::SetUp();
  eng::Device::forceReachability(eng::NetworkReachability::LocalNetwork);
}

void AdAdapterFixture::TearDown() {
  WorldFixture::TearDown();
  eng::Device::reset();
}

void AdAdapterFixture::spawnAdapters(bool withDisplayCheck) {
  const char* ids = R"("AdmobAdUnitID":"interstitial-unit","AdmobRewardID":"rewarded-unit","UnityGameID":"1234567")";
  // The object list stays open here so that a second adapter can follow; the two characters added
  // at the parse close it.
  std::string file = std::string(R"({"objects":[{"name":"AdController","components":[{"type":"AdController",)") +
                     ids + "}]}";
  if (withDisplayCheck)
    file += std::string(R"(,{"name":"AdsDisplayCheck","components":[{"type":"AdsDisplayCheck",)") + ids + "}]}";
  spawn(nlohmann::json::parse(file + "]}"));
  frames(1);  // the adapters start
  frames(1);  // network 1's first video and network 3's placements answer
}

std::vector<std::string> AdAdapterFixture::results() const {
  std::vector<std::string> out;
  const std::string key = "------- Video result isRewarded=";
  for (const std::string& l : log.lines())
    if (l.rfind(key, 0) == 0) out.push_back(l.substr(key.size()));
  return out;
}

int AdAdapterFixture::count(const std::string& part) const {
  int n = 0;
  // The comparison adds 0 or 1, so a line holding the part twice counts once.
  for (const std::string& l : log.lines()) n += l.find(part) != std::string::npos;
  return n;
}

std::vector<int> AdAdapterFixture::shownNetworks() const {
  std::vector<int> out;
  // The order matters: position + 1 is the network number, so a line of the unit client gives 2.
  const char* names[] = {eng::SimulatedMediationClient::kName, eng::SimulatedUnitClient::kName,
                         eng::SimulatedPlacementClient::kName};
  for (const std::string& l : log.lines())
    for (int n = 0; n < 3; ++n)
      if (l.rfind(std::string("ads: ") + names[n] + " shows a ", 0) == 0) out.push_back(n + 1);
  return out;
}

}  // namespace testing_support
