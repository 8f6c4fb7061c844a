// The ad test page through its buttons: its own adapter shows on one network only, toasting
// the network's name when that one has nothing ready; Back opens the sample menu, Push the
// push reminders' test page; a launch from the start scene keeps the menu from taking over.
#include <gtest/gtest.h>

#include "engine/services/SimulatedUnitClient.h"
#include "game/promotion/AdAdapterFixture.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/AdsCheckSamplePage.h"

using eng::SimulatedAdSettings;

namespace {

class AdsCheckPageTest : public testing_support::AdAdapterFixture {
 protected:
  // The game's own test page, networks 1 and 3 with nothing to give, network 2 with all.
  void openPage() {
    eng::WorldOptions o = defaultOptions();
    o.contentDir = WS_CONTENT_DIR;
    makeWorld(o);
    adtest::makeInstant(ads());
    auto& s = ads().simulation().settings();
    s.headlessViewer = eng::AdViewer{eng::AdViewer::Action::Close, 0};
    for (int n : {1, 3}) s.network(n).interstitial.fillRate = s.network(n).rewardedVideo.fillRate = 0;
    ASSERT_TRUE(world().loadSceneNow(game::AdsCheckSamplePage::kScene)) << world().lastLoadError();
    frames(2);
    log.clear();
  }
  void press(const std::string& op) { ASSERT_TRUE(adtest::tapElement(world(), "Canvas/" + op + " button")) << op; }
};

}  // namespace

TEST_F(AdsCheckPageTest, EachShowUsesItsOwnNetworkOnlyAndNamesTheOneWithNothingReady) {
  openPage();
  press("AdmobInterstitalLoad");
  press("AdmobRewardedlLoad");
  frames(1);
  ASSERT_TRUE(displayCheck().isAdmobInterstitialLoaded());

  press("IronSourceInterstitialShow");
  press("IronSourceRewardedShow");
  EXPECT_EQ(count(game::AdsDisplayCheck::kNetwork1NotReady), 2);
  EXPECT_TRUE(shownNetworks().empty()) << "network 2 had both ready, and still nothing fell back to it";
  EXPECT_TRUE(results().empty());

  press("UnityRewardedShow");
  frames(2);
  EXPECT_EQ(results(), std::vector<std::string>{"False"}) << "network 3 failed and nothing else was tried";
  EXPECT_TRUE(shownNetworks().empty());
  EXPECT_EQ(count("------ UnityRewardedShow"), 1) << "each button logs its name";

  press("AdmobRewardedShow");
  press("AdmobInterstitialShow");
  frames(3);
  EXPECT_EQ(shownNetworks(), (std::vector<int>{2, 2}));
  press("AdmobInterstitialShow");  // the shown interstitial is gone: nothing until the next load
  EXPECT_EQ(count(game::AdsDisplayCheck::kNetwork2NotReady), 1);
}

TEST_F(AdsCheckPageTest, BackOpensTheSampleMenuAndPushOpensThePushTestPage) {
  openPage();
  press("GoToPush");
  frames(1);
  EXPECT_EQ(world().activeSceneName(), game::AdsCheckSamplePage::kPushScene);
  EXPECT_TRUE(log.errors().empty());
  ASSERT_TRUE(adtest::tapElement(world(), "Canvas/Back button"));
  frames(1);
  EXPECT_EQ(world().activeSceneName(), game::AdsCheckSamplePage::kScene);
  frames(1);
  press("BackClick");
  frames(1);
  EXPECT_EQ(world().activeSceneName(), "MenuSample");
  EXPECT_EQ(game::AdsDisplayCheck::instance.get(), nullptr) << "the page's adapter went with its page";
  ASSERT_TRUE(adtest::tapElement(world(), "Canvas/Ads check button"));
  frames(1);
  EXPECT_EQ(world().activeSceneName(), game::AdsCheckSamplePage::kScene);
}

TEST_F(AdsCheckPageTest, TheDeveloperScenesComeLastInTheBuildList) {
  openPage();
  const auto& list = world().buildList();
  ASSERT_GE(list.count(), 4);
  EXPECT_EQ(list.nameAt(list.count() - 3), "MenuSample");
  EXPECT_EQ(list.nameAt(list.count() - 2), game::AdsCheckSamplePage::kScene);
  EXPECT_EQ(list.nameAt(list.count() - 1), game::AdsCheckSamplePage::kPushScene);
  EXPECT_EQ(list.nameAt(1), "Menu");
}
