#pragma once
// A world with the ad adapter (and, where a test asks, the test page's adapter) on instant,
// certain simulated networks, reachability forced on. Video results are read from the
// adapter's own report lines.
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/services/AdServices.h"
#include "engine/services/AdTestSupport.h"
#include "game/promotion/AdController.h"
#include "game/promotion/AdsDisplayCheck.h"
#include "harness/WorldFixture.h"

namespace testing_support {

class AdAdapterFixture : public WorldFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A fresh world; `configure` sets the networks up before the adapters start.
  template <typename F>
  void start(F configure, bool withDisplayCheck = false) {
    makeWorld(defaultOptions());
    log.clear();
    adtest::makeInstant(ads());
    configure(ads().simulation().settings());
    spawnAdapters(withDisplayCheck);
  }
  void start() {
    start([](eng::SimulatedAdSettings&) {});
  }
  eng::AdServices& ads() { return *world().system<eng::AdServices>(); }
  game::AdController& adapter() { return *game::AdController::instance; }
  game::AdsDisplayCheck& displayCheck() { return *game::AdsDisplayCheck::instance; }
  // "True" / "False" for every video result reported so far.
  std::vector<std::string> results() const;
  // How many log lines contain `part`.
  int count(const std::string& part) const;
  // The networks whose adverts went on screen, in order, by number.
  std::vector<int> shownNetworks() const;

 private:
  void spawnAdapters(bool withDisplayCheck);
};

}  // namespace testing_support
