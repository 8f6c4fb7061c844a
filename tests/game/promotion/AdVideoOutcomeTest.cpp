// Rewarded videos through the adapter: every outcome on every network ends in exactly one
// result with the right value, and the next video still works; a stale payout never pays
// for a later video; a failed platform call never escapes a button; only the adapter that
// started a show hears its end.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/services/SimulatedUnitClient.h"
#include "game/promotion/AdAdapterFixture.h"

using eng::AdPayout;
using eng::AdViewer;
using eng::ScriptedAd;
using eng::SimulatedAdSettings;

namespace {

// Each test waits kLength + 1 seconds, 4 in all, so a video watched to its end has a second left
// for its close and its result.
constexpr float kLength = 3;  // seconds of every video here

// The first three share one script, a video watched to its end, and differ only in when the payout
// comes. The last two differ in the script and keep the ordinary payout before the close.
enum class Outcome { PaidBeforeClose, PaidAfterClose, NeverPaid, ClosedEarly, FailedToShow };

// The result is the exact text that results() must hold for the video, "True" or "False".
struct Case {
  int network;
  Outcome outcome;
  const char* result;
};

const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::PaidBeforeClose: return "paid before close";
    case Outcome::PaidAfterClose: return "paid after close";
    case Outcome::NeverPaid: return "never paid";
    case Outcome::ClosedEarly: return "closed early";
    case Outcome::FailedToShow: return "failed to show";
  }
  // Reached only by a value outside the enum; the switch has no default, so a new outcome needs
  // its own line above.
  return "?";
}

ScriptedAd scripted(Outcome o) {
  // The first flag says that the video loads, the second that its show then fails. No viewer is
  // given because nothing comes up to be watched.
  if (o == Outcome::FailedToShow) return ScriptedAd{true, true, std::nullopt};
  if (o == Outcome::ClosedEarly) return ScriptedAd{true, false, AdViewer{AdViewer::Action::Close, 1}};
  return ScriptedAd{true, false, AdViewer{AdViewer::Action::Watch, 0}};
}

// ClosedEarly and FailedToShow fall through to BeforeClose, so the "False" they expect has to come
// from the close or the failure, not from a payout that was switched off.
AdPayout payoutOf(Outcome o) {
  if (o == Outcome::PaidAfterClose) return AdPayout::AfterClose;
  if (o == Outcome::NeverPaid) return AdPayout::Never;
  return AdPayout::BeforeClose;
}

// startWith must come before showOn: it builds the world and scripts two videos, and showOn then
// makes the show call that belongs to one network.
class AdVideoOutcomeTest : public testing_support::AdAdapterFixture {
 protected:
  // Only `network` has videos, the first as the outcome asks, the next one watched and paid.
  void startWith(int network, Outcome first) {
    start([&](SimulatedAdSettings& s) {
      // With nothing to give on the other two networks, a fallback cannot supply a result, so
      // whatever results() holds stems from the network under test.
      for (int n = 1; n <= 3; ++n) s.network(n).rewardedVideo.fillRate = n == network ? 1 : 0;
      auto& v = s.network(network).rewardedVideo;
      v.advertLength = kLength;
      v.closeAfter = 0.5f;
      v.payout = payoutOf(first);
      // The script is used up one entry per load, but the payout above belongs to the whole
      // network. After a late or missing payout the second video is paid only if the test sets the
      // payout back first.
      v.script = {scripted(first), scripted(Outcome::PaidBeforeClose)};
    });
    // Network 2 gets its video by an explicit request, and the two frames let the load arrive
    // before showOn is called.
    if (network == 2) {
      adapter().RequestAdmobRewardBasedVideo();
      frames(2);
    }
    adapter().IsEnableUnityReward = true;
  }
  // A number other than 1 to 3 shows nothing, and the wait after it would end with no result.
  void showOn(int network) {
    if (network == 1) adapter().ShowIronSourceRewardVideo();
    if (network == 2) adapter().ShowAdmobRewardBasedVideo();
    if (network == 3) adapter().ShowUnityRewardedVideoAd();
  }
};

}  // namespace

TEST_F(AdVideoOutcomeTest, EveryOutcomeOnEveryNetworkGivesOneResultAndTheNextVideoWorks) {
  // A payout after the close is too late for its own video, so PaidAfterClose expects "False" on
  // networks 1 and 2. Network 3 has no rows for payout timing, only for a video that is watched to
  // the end, closed early or failed.
  const Case cases[] = {
      {1, Outcome::PaidBeforeClose, "True"}, {1, Outcome::PaidAfterClose, "False"},
      {1, Outcome::NeverPaid, "False"},      {1, Outcome::ClosedEarly, "False"},
      {1, Outcome::FailedToShow, "False"},   {2, Outcome::PaidBeforeClose, "True"},
      {2, Outcome::PaidAfterClose, "False"}, {2, Outcome::NeverPaid, "False"},
      {2, Outcome::ClosedEarly, "False"},    {2, Outcome::FailedToShow, "False"},
      {3, Outcome::PaidBeforeClose, "True"},  // Finished
      {3, Outcome::ClosedEarly, "False"},     // Skipped
      {3, Outcome::FailedToShow, "False"},    // Failed, and nothing to fall back on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("network ") + std::to_string(c.network) + ", " + outcomeName(c.outcome));
    startWith(c.network, c.outcome);
    showOn(c.network);
    seconds(kLength + 1);
    // Comparing the whole list catches a missing result as well as one reported twice, for example
    // once by the payout and again by the close.
    EXPECT_EQ(results(), std::vector<std::string>{c.result});
    EXPECT_FALSE(adapter().IsRewardVideoRequested);
    EXPECT_FALSE(adapter().IsVideoRewarded);
    EXPECT_FALSE(ads().simulation().screen().showing());

    // Without this the second video of a PaidAfterClose or NeverPaid case would keep the first
    // one's payout and end in "False".
    ads().simulation().settings().network(c.network).rewardedVideo.payout = AdPayout::BeforeClose;
    showOn(c.network);
    seconds(kLength + 1);
    // The results add up within one world, so the first stays at the front and the second video
    // appends its own.
    EXPECT_EQ(results(), (std::vector<std::string>{c.result, "True"}));
  }
}

TEST_F(AdVideoOutcomeTest, ANetworkThreeVideoThatFailsFallsBackOnceAndReportsOnce) {
  start([](SimulatedAdSettings& s) {
    // Network 3 loads its video and fails only when showing it, so the fallback starts from the
    // failed show and not from a missing video.
    s.network(3).rewardedVideo.script = {ScriptedAd{true, true, std::nullopt}};
    s.network(1).rewardedVideo.advertLength = kLength;
    s.network(1).rewardedVideo.script = {ScriptedAd{true, false, AdViewer{AdViewer::Action::Watch, 0}}};
  });
  adapter().IsEnableUnityReward = true;
  adapter().ShowUnityRewardedVideoAd();
  // Two frames are enough for the failure and the takeover, and far short of the 3 seconds after
  // which network 1's video ends.
  frames(2);
  EXPECT_EQ(adapter().videoShowing(), 1) << "network 1 took over, flagged as showing";
  EXPECT_TRUE(adapter().IsRewardVideoRequested);
  seconds(kLength + 1);
  // Two shows were tried but one result comes out: network 3's failure is not reported as a
  // "False" of its own, and the failed show is not listed among the shown networks.
  EXPECT_EQ(results(), std::vector<std::string>{"True"});
  EXPECT_EQ(shownNetworks(), std::vector<int>{1});
}

TEST_F(AdVideoOutcomeTest, ALatePayoutNeverPaysForTheNextVideo) {
  // Network 2 pays after the close; the next show fails, which this network reports by its close.
  startWith(2, Outcome::PaidAfterClose);
  // The first video was already loaded inside startWith, so this new script applies to the one
  // loaded after it, which will fail to show.
  ads().simulation().settings().network(2).rewardedVideo.script = {ScriptedAd{true, true, std::nullopt}};
  adapter().ShowAdmobRewardBasedVideo();
  seconds(kLength + 1);
  adapter().ShowAdmobRewardBasedVideo();
  seconds(1);
  // The first video's payout arrives after its close. If the adapter kept it, the failed second
  // show would pick it up and the list would read "False", "True".
  EXPECT_EQ(results(), (std::vector<std::string>{"False", "False"}));
}

TEST_F(AdVideoOutcomeTest, ASecondShowWhileOneIsUpDoesNothing) {
  startWith(1, Outcome::PaidBeforeClose);
  adapter().ShowIronSourceRewardVideo();
  // The first video is up by now and has almost all of its 3 seconds left, so the three calls
  // below all fall inside it.
  frames(2);
  adapter().ShowIronSourceRewardVideo();
  adapter().ShowAdmobRewardBasedVideo();
  adapter().ShowUnityRewardedVideoAd();
  seconds(kLength + 1);
  // A refused show must not report a "False" either, so the list holds just the result of the
  // first video.
  EXPECT_EQ(results(), std::vector<std::string>{"True"});
  EXPECT_EQ(shownNetworks(), std::vector<int>{1});
}

namespace {

// A network 1 whose show call throws, as a platform call can; it notes the adapter's flag
// at the moment of the call.
class ThrowingMediation : public eng::MediationAdClient {
 public:
  // Stays false if the show call is never reached, so the check on it also proves that the button
  // got as far as the client.
  bool flagAtCall = false;
  void init(const std::string&, eng::AdUnitKind) override {}
  void shouldTrackNetworkState(bool) override {}
  void loadInterstitial() override {}
  // Ready here and for the rewarded video below, so the adapter goes on to the show calls that
  // throw instead of stopping at the ready check.
  bool isInterstitialReady() const override { return true; }
  void showInterstitial() override { throw std::runtime_error("no activity"); }
  bool isRewardedVideoAvailable() const override { return true; }
  void showRewardedVideo() override {
    // Read through the static instance, so an AdController has to exist by the time of the call;
    // the test spawns it before the first tap.
    flagAtCall = game::AdController::instance->IsRewardVideoRequested;
    throw std::runtime_error("no activity");
  }
  void onApplicationPause(bool) override {}
  // A logic_error is not a runtime_error, so the adapter has to catch more widely than the type
  // the two show calls throw.
  void validateIntegration() override { throw std::logic_error("not linked"); }
};

}  // namespace

TEST_F(AdVideoOutcomeTest, AFailingPlatformCallIsLoggedNotThrownThroughTheButton) {
  makeWorld(defaultOptions());
  auto owned = std::make_unique<ThrowingMediation>();
  // Taken before the move below, which hands ownership to ads(); it stays valid as long as the
  // client is installed.
  ThrowingMediation& client = *owned;
  // Installed before the AdController is spawned, so the adapter works with the throwing client
  // from its start.
  ads().install(std::move(owned));
  // The three buttons are 100 high and set 300 apart, so each tap reaches just one of them. The
  // calls go through onClick, the way by which an exception could escape into the button.
  spawn(R"({"objects":[{"name":"AdController","components":[{"type":"AdController"}]},
    {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
      {"name":"Watch","components":[{"type":"RectTransform","sizeDelta":[300,100]},{"type":"Image"},
        {"type":"Button","onClick":[{"target":{"ref":"/AdController"},"component":"AdController",
                                     "op":"ShowIronSourceRewardVideo"}]}]},
      {"name":"Validate","components":[{"type":"RectTransform","anchoredPosition":[0,300],"sizeDelta":[300,100]},
        {"type":"Image"},{"type":"Button","onClick":[{"target":{"ref":"/AdController"},
                                                      "component":"AdController","op":"ValidateIntegration"}]}]},
      {"name":"Interstitial","components":[{"type":"RectTransform","anchoredPosition":[0,-300],"sizeDelta":[300,100]},
        {"type":"Image"},{"type":"Button","onClick":[{"target":{"ref":"/AdController"},
                                                      "component":"AdController","op":"ShowIronSourceInterstitial"}]}]}]}]})");
  frames(1);
  // Drops what the start-up logged, so the error count below covers the three taps alone.
  log.clear();
  ASSERT_TRUE(adtest::tapElement(world(), "Canvas/Watch"));
  ASSERT_TRUE(adtest::tapElement(world(), "Canvas/Validate"));
  ASSERT_TRUE(adtest::tapElement(world(), "Canvas/Interstitial"));
  EXPECT_TRUE(client.flagAtCall) << "the flag is set before the call";
  // The rewarded show that threw still ends in a result, and the flag and videoShowing go back, so
  // a later show is not blocked by it. The other two taps add no result.
  EXPECT_EQ(results(), std::vector<std::string>{"False"});
  EXPECT_FALSE(adapter().IsRewardVideoRequested);
  EXPECT_EQ(adapter().videoShowing(), 0);
  // One error for each tap, in the order of the taps. It is an ASSERT because the next lines index
  // into the list.
  ASSERT_EQ(log.errors().size(), 3u);
  EXPECT_NE(log.errors()[0].find("showRewardedVideo failed: no activity"), std::string::npos);
  EXPECT_NE(log.errors()[1].find("validateIntegration failed: not linked"), std::string::npos);
}

// Two adapters are alive here on the same networks. If both heard the end of one show, results()
// would gain two entries for it instead of one.
TEST_F(AdVideoOutcomeTest, OnlyTheAdapterThatStartedAShowHearsItsEnd) {
  start(
      [](SimulatedAdSettings& s) {
        for (int n = 1; n <= 2; ++n) {
          s.network(n).rewardedVideo.advertLength = kLength;
          s.network(n).rewardedVideo.script = {ScriptedAd{true, false, AdViewer{AdViewer::Action::Watch, 0}}};
        }
      },
      true);
  displayCheck().ShowIronSourceRewardVideo();
  seconds(kLength + 1);
  EXPECT_EQ(results(), std::vector<std::string>{"True"});

  // Network 2's shared video: loaded at one adapter's request, shown by the other.
  adapter().RequestAdmobRewardBasedVideo();
  frames(2);
  displayCheck().ShowAdmobRewardBasedVideo();
  seconds(kLength + 1);
  EXPECT_EQ(results(), (std::vector<std::string>{"True", "True"}));
  // This adapter only requested the video the other one showed, so its own state must look as if
  // no show had taken place.
  EXPECT_FALSE(adapter().IsRewardVideoRequested);
  EXPECT_EQ(adapter().videoShowing(), 0);
}

TEST_F(AdVideoOutcomeTest, NetworkTwoRetriesAFailedVideoLoadOncePerCycle) {
  const char* load = "------- Admob reward based video LoadAd";
  start([](SimulatedAdSettings& s) {
    ScriptedAd none{false, false, std::nullopt}, watched{true, false, AdViewer{AdViewer::Action::Watch, 0}};
    s.network(2).rewardedVideo.advertLength = kLength;
    // One entry per load: 1 fails, 2 is its retry and fails, 3 fails with no retry, 4 is watched.
    // The close then loads 5, which fails, and 6 is the retry of the new cycle. The counts below
    // follow as 2, 3 and 6.
    s.network(2).rewardedVideo.script = {none, none, none, watched, none, none};
  });
  adapter().RequestAdmobRewardBasedVideo();
  frames(3);
  EXPECT_EQ(count(load), 2) << "the first failure is retried once";
  EXPECT_FALSE(adapter().IsRequestedAdmobRewardBasedVideo);
  adapter().RequestAdmobRewardBasedVideo();
  frames(3);
  EXPECT_EQ(count(load), 3) << "no second retry in the same cycle";
  adapter().RequestAdmobRewardBasedVideo();
  frames(2);
  ASSERT_TRUE(adapter().isAdmobRewardedVideoLoaded());
  adapter().ShowAdmobRewardBasedVideo();
  seconds(kLength + 1);
  EXPECT_EQ(results(), std::vector<std::string>{"True"});
  EXPECT_EQ(count(load), 6) << "the close loads the next video, and its failure is retried again";
  EXPECT_FALSE(adapter().IsRequestedAdmobRewardBasedVideo);
}
