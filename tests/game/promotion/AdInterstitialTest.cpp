// Interstitials through the adapter: which network shows by entry point and by which networks
// have one ready (network 3 failing included), and network 2's interstitial object, destroyed
// and let go on its close and on a failed load.
#include <gtest/gtest.h>

#include "engine/services/SimulatedUnitInterstitial.h"
#include "game/promotion/AdAdapterFixture.h"

using eng::AdViewer;
using eng::ScriptedAd;
using eng::SimulatedAdSettings;

namespace {

enum class Entry { Admob, IronSource, Unity };

struct Case {
  Entry entry;
  bool ready1, ready2, ready3;  // which networks have an interstitial ready
  bool enable3;                 // network 3 is in the rotation
  bool fails3;                  // network 3's advert fails to show
  std::vector<int> shown;       // the networks whose advert went up
};

const char* entryName(Entry e) {
  return e == Entry::Admob ? "ShowAdmobInterstitial" : e == Entry::IronSource ? "ShowIronSourceInterstitial" : "ShowUnityAd";
}

class AdInterstitialTest : public testing_support::AdAdapterFixture {};

}  // namespace

TEST_F(AdInterstitialTest, TheFallbackOrderDependsOnTheEntryPointAndWhatIsReady) {
  const Case cases[] = {
      {Entry::Admob, true, true, true, true, false, {2}},
      {Entry::Admob, true, false, true, true, false, {1}},
      {Entry::Admob, false, false, true, true, false, {3}},
      {Entry::Admob, false, false, true, false, false, {}},  // network 3 not in the rotation
      {Entry::Admob, false, false, false, true, false, {}},
      {Entry::IronSource, true, true, true, true, false, {1}},
      {Entry::IronSource, false, true, true, true, false, {2}},
      {Entry::IronSource, false, false, true, true, false, {3}},
      {Entry::IronSource, false, false, true, false, false, {}},  // network 3 not in the rotation
      {Entry::Unity, true, true, true, true, true, {2}},  // network 3 Failed: 2, else 1
      {Entry::Unity, true, false, true, true, true, {1}},
      {Entry::Unity, false, false, true, true, true, {}},
      {Entry::Admob, false, false, true, true, true, {}},  // reached through a fallback, Failed goes no further
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(entryName(c.entry)) + " ready " + std::to_string(c.ready1) + std::to_string(c.ready2) +
                 std::to_string(c.ready3) + " fails3 " + std::to_string(c.fails3));
    start([&](SimulatedAdSettings& s) {
      s.headlessViewer = AdViewer{AdViewer::Action::Close, 0};
      s.network(1).interstitial.fillRate = c.ready1;
      s.network(2).interstitial.fillRate = c.ready2;
      s.network(3).interstitial.fillRate = c.ready3;
      if (c.fails3) s.network(3).interstitial.script = {ScriptedAd{true, true, std::nullopt}};
    });
    adapter().IsEnableUnityInterstital = c.enable3;
    adapter().LoadIronSourceInterstitial();
    adapter().RequestAdmobInterstitial();
    frames(2);
    ASSERT_EQ(adapter().IsIronSourceInterstitialAvailable(), c.ready1);
    ASSERT_EQ(adapter().isAdmobInterstitialLoaded(), c.ready2);
    if (c.entry == Entry::Admob) adapter().ShowAdmobInterstitial();
    if (c.entry == Entry::IronSource) adapter().ShowIronSourceInterstitial();
    if (c.entry == Entry::Unity) adapter().ShowUnityAd();
    seconds(1);
    EXPECT_EQ(shownNetworks(), c.shown);
    EXPECT_FALSE(adapter().IsUnityAdRequested);
    if (c.entry == Entry::IronSource && c.shown.empty()) {
      EXPECT_EQ(count("------- Interstital ads not ready to display"), 1);
    }
  }
}

TEST_F(AdInterstitialTest, ASecondNetworkThreeShowWhileOneIsUpDoesNothing) {
  start();
  adapter().IsEnableUnityInterstital = true;
  adapter().ShowUnityAd();
  frames(2);
  EXPECT_TRUE(adapter().IsUnityAdRequested);
  adapter().ShowUnityAd();
  seconds(2.5);  // past the close button's delay
  ASSERT_TRUE(adtest::tapPanel(world(), "Close button"));
  frames(2);
  EXPECT_EQ(shownNetworks(), std::vector<int>{3});
  EXPECT_FALSE(adapter().IsUnityAdRequested);
}

TEST_F(AdInterstitialTest, NetworkTwosInterstitialIsDestroyedOnAFailedLoadAndOnItsClose) {
  start([](SimulatedAdSettings& s) {
    s.network(2).interstitial.script = {ScriptedAd{false, false, std::nullopt},
                                        ScriptedAd{true, false, AdViewer{AdViewer::Action::Close, 1}}};
  });
  adapter().RequestAdmobInterstitial();
  auto first = std::dynamic_pointer_cast<eng::SimulatedUnitInterstitial>(adapter().AdmobInterstitial);
  ASSERT_TRUE(first);
  adapter().RequestAdmobInterstitial();  // one at a time
  EXPECT_EQ(adapter().AdmobInterstitial, first);
  frames(2);
  EXPECT_EQ(adapter().AdmobInterstitial, nullptr);
  EXPECT_STREQ(first->stateName(), "destroyed");

  adapter().RequestAdmobInterstitial();
  auto second = std::dynamic_pointer_cast<eng::SimulatedUnitInterstitial>(adapter().AdmobInterstitial);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first) << "a new request gets a new object";
  frames(2);
  adapter().ShowAdmobInterstitial();
  seconds(2);
  EXPECT_EQ(shownNetworks(), std::vector<int>{2});
  EXPECT_EQ(adapter().AdmobInterstitial, nullptr);
  EXPECT_STREQ(second->stateName(), "destroyed");
}
