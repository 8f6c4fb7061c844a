// The simulated ad networks: settings from the environment, events on a later frame and the
// real-time clock, rewarded videos loading by themselves, nothing filled offline, scripts
// before chances, and the order of a video's events for each payout setting.
#include <gtest/gtest.h>

#include <map>

#include "engine/device/Device.h"
#include "engine/services/AdTestSupport.h"
#include "engine/services/SimulatedMediationClient.h"
#include "engine/services/SimulatedPlacementClient.h"
#include "engine/services/SimulatedUnitClient.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::WorldFixture;

namespace {

// Tests start with the network reachable and the simulated networks made instant and certain, so a
// case changes only the settings it is about. Time moves only through frames() and seconds(),
// which lets a test check the moment between a call and its answer.
class AdNetworkSimulationTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Device::forceReachability(NetworkReachability::LocalNetwork);
    adtest::makeInstant(ads());
  }
  // The forced reachability sits on Device itself, not on the world, so without the reset it would
  // carry over into whichever test runs next.
  void TearDown() override {
    WorldFixture::TearDown();
    Device::reset();
  }
  AdServices& ads() { return *world().system<AdServices>(); }
  // Returns a reference into the live settings, with networks counted from 1. A change reaches a
  // load only if made before that load starts, so tests edit it ahead of init() or loadAd().
  SimulatedAdKindSettings& kind(int network, AdUnitKind k) { return ads().simulation().settings().network(network).kind(k); }

  // Every network 1 video event, in order, into seen ("opened", "rewarded", ...).
  void recordNetwork1Video() {
    // Starts an empty record and subscribes to the current world's client. Call it once per world
    // and before the video is shown; a second call on the same client would record the same event
    // twice.
    seen.clear();
    MediationAdClient& n1 = ads().mediation();
    // Builds a handler for the events that carry no argument. The literal's pointer is captured by
    // value and stays valid for the whole run; the two events that do carry an argument need
    // lambdas of their own below.
    auto note = [this](const char* what) { return [this, what] { seen.push_back(what); }; };
    n1.rewardedVideoAdOpened.subscribe(note("opened"));
    n1.rewardedVideoAdStarted.subscribe(note("started"));
    n1.rewardedVideoAdEnded.subscribe(note("ended"));
    n1.rewardedVideoAdClosed.subscribe(note("closed"));
    n1.rewardedVideoAdRewarded.subscribe([this](const std::string&) { seen.push_back("rewarded"); });
    n1.rewardedVideoAdShowFailed.subscribe([this](const AdError&) { seen.push_back("failed"); });
  }
  // The settings belong to the world's AdServices, so a new world needs makeInstant again.
  // References taken earlier from ads() or kind() refer to the previous world and must be fetched
  // anew.
  void freshWorld() {
    makeWorld(defaultOptions());
    adtest::makeInstant(ads());
  }
  std::vector<std::string> seen;
};

}  // namespace

// Variables go from general to specific: WS_AD_FILL gives network 1's interstitial 0.5,
// WS_AD2_FILL lowers network 2's to 0.25, and WS_AD2_VIDEO_FILL raises only that network's video
// to 1.
TEST(SimulatedAdSettingsTest, TheMostSpecificVariableWinsAndBadValuesKeepTheDefault) {
  testing_support::LogCapture log;
  std::map<std::string, std::string> env = {
      {"WS_AD_FILL", "0.5"},          {"WS_AD2_FILL", "0.25"},        {"WS_AD2_VIDEO_FILL", "1"},
      {"WS_AD_VIDEO_LATENCY", "2-4"}, {"WS_AD3_LATENCY", "0.5"},      {"WS_AD_PAYS", "after"},
      {"WS_AD1_VIDEO_PAYS", "never"}, {"WS_AD1_VIDEO_SCRIPT", "nofill,showfail,close:2"},
      {"WS_AD3_UNSUPPORTED", "1"},    {"WS_AD_VIEWER", "click:3"},    {"WS_AD1_INTERSTITIAL_LENGTH", "7"},
      {"WS_AD2_SHOW_FAIL", "1.5"},    {"WS_AD2_CLOSE_AFTER", "x"},     {"WS_AD1_LATENCY", "3-1"},
      {"WS_AD2_VIDEO_SCRIPT", "fill,sometimes"}};
  // Stands in for the process environment: nullptr means unset, and the returned pointers stay
  // good because env outlives the read and is not changed during it.
  auto s = SimulatedAdSettings::read([&](const std::string& n) -> const char* {
    auto it = env.find(n);
    return it == env.end() ? nullptr : it->second.c_str();
  });
  EXPECT_FLOAT_EQ(s.network(1).interstitial.fillRate, 0.5f);
  EXPECT_FLOAT_EQ(s.network(2).interstitial.fillRate, 0.25f);
  EXPECT_FLOAT_EQ(s.network(2).rewardedVideo.fillRate, 1);
  // The range "2-4" splits into a minimum of 2 and a maximum of 4, and being a VIDEO variable it
  // leaves the interstitial at its default.
  EXPECT_FLOAT_EQ(s.network(2).rewardedVideo.latencyMin, 2);
  EXPECT_FLOAT_EQ(s.network(2).rewardedVideo.latencyMax, 4);
  EXPECT_FLOAT_EQ(s.network(2).interstitial.latencyMax, 3);  // the default
  EXPECT_FLOAT_EQ(s.network(3).rewardedVideo.latencyMin, 0.5f);  // network-wide beats kind-wide
  EXPECT_EQ(s.network(1).rewardedVideo.payout, AdPayout::Never);
  EXPECT_EQ(s.network(2).rewardedVideo.payout, AdPayout::AfterClose);
  // The comma-separated steps become three entries in the order written; only the last carries a
  // viewer of its own.
  ASSERT_EQ(s.network(1).rewardedVideo.script.size(), 3u);
  EXPECT_FALSE(s.network(1).rewardedVideo.script[0].fills);
  EXPECT_TRUE(s.network(1).rewardedVideo.script[1].failsToShow);
  EXPECT_EQ(s.network(1).rewardedVideo.script[2].viewer->describe(), "close:2");
  EXPECT_TRUE(s.network(3).unsupported);
  EXPECT_EQ(s.headlessViewer.describe(), "click:3");
  EXPECT_FLOAT_EQ(s.network(1).interstitial.advertLength, 7);
  EXPECT_FLOAT_EQ(s.network(1).rewardedVideo.advertLength, 15);
  // Refused: a rate above 1, a word for seconds, a range that runs backwards, an unknown step.
  EXPECT_FLOAT_EQ(s.network(2).interstitial.showFailureRate, 0.05f);
  EXPECT_FLOAT_EQ(s.network(2).rewardedVideo.closeAfter, 5);
  EXPECT_FLOAT_EQ(s.network(1).interstitial.latencyMin, 1);
  // One unknown step discards the whole script, so the valid "fill" before "sometimes" is not kept
  // either.
  EXPECT_TRUE(s.network(2).rewardedVideo.script.empty());
  // Three bad values (show failure, close time, latency) are reported for the interstitial and
  // again for the video, which makes 6, and the bad script exists for the video alone, which makes
  // 7.
  EXPECT_EQ(log.errors().size(), 7u) << "both kinds of a network for three values, one script";
}

// A reader that knows no variable must leave the three networks with the same defaults. Other
// tests lean on these numbers wherever makeInstant leaves a field alone, such as the advert length
// and the close time.
TEST(SimulatedAdSettingsTest, WithNothingSetTheDefaultsHold) {
  auto s = SimulatedAdSettings::read([](const std::string&) -> const char* { return nullptr; });
  for (int n = 1; n <= 3; ++n) {
    const auto& v = s.network(n).rewardedVideo;
    const auto& i = s.network(n).interstitial;
    EXPECT_FLOAT_EQ(v.fillRate, 0.8f);
    EXPECT_FLOAT_EQ(v.advertLength, 15);
    EXPECT_FLOAT_EQ(v.closeAfter, 5);
    EXPECT_EQ(v.payout, AdPayout::BeforeClose);
    EXPECT_FLOAT_EQ(i.advertLength, 5);
    EXPECT_FLOAT_EQ(i.closeAfter, 2);
    EXPECT_FLOAT_EQ(i.latencyMin, 1);
    EXPECT_FLOAT_EQ(i.latencyMax, 3);
  }
  EXPECT_FALSE(s.network(3).unsupported);
  EXPECT_EQ(s.headlessViewer.describe(), "close:0");
}

// Subscribers may act on a client from inside their handlers, so an answer must not come before
// the asking call has returned. The test counts events right after the call and again one frame
// later.
TEST_F(AdNetworkSimulationTest, EventsArriveOnALaterFrameAndOnTheRealClock) {
  MediationAdClient& n1 = ads().mediation();
  int ready = 0;
  n1.interstitialAdReady.subscribe([&] { ++ready; });
  n1.init("app", AdUnitKind::Interstitial);
  n1.loadInterstitial();
  EXPECT_EQ(ready, 0) << "never inside the call";
  frames(1);
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(n1.isInterstitialReady());

  // A show of what is not there fails on a later frame too.
  int failed = 0;
  n1.rewardedVideoAdShowFailed.subscribe([&](const AdError&) { ++failed; });
  // Only the interstitial has been initialised so far, so there is no video to show.
  n1.showRewardedVideo();
  EXPECT_EQ(failed, 0);
  frames(1);
  EXPECT_EQ(failed, 1);

  // Latency runs on the real clock: a frozen game still hears back.
  auto& video = kind(1, AdUnitKind::RewardedVideo);
  // Has to be set before init() below, because that call starts the video loading with the latency
  // in force.
  video.latencyMin = video.latencyMax = 2;
  int available = 0;
  // The event also reports videos going away; adding the bool counts only the true ones.
  n1.rewardedVideoAvailabilityChanged.subscribe([&](bool on) { available += on; });
  timeScale(0);
  n1.init("app", AdUnitKind::RewardedVideo);  // its videos load by themselves
  // With the game clock frozen, 1.9 real seconds fall short of the 2 second latency, and the next
  // 0.2 bring the total to 2.1, just past it.
  seconds(1.9);
  EXPECT_EQ(available, 0);
  seconds(0.2);
  EXPECT_EQ(available, 1);
  EXPECT_TRUE(n1.isRewardedVideoAvailable());
}

TEST_F(AdNetworkSimulationTest, OfflineNothingFillsAndTheScriptWaits) {
  Device::forceReachability(NetworkReachability::None);
  // An advert that fills, shows without failing, and is closed by its viewer after 1 second. Its
  // presence in the script later tells whether a load used it up.
  kind(1, AdUnitKind::RewardedVideo).script = {ScriptedAd{true, false, AdViewer{AdViewer::Action::Close, 1}}};
  ads().mediation().init("app", AdUnitKind::RewardedVideo);
  auto& n2video = ads().unitBased().rewardedVideo();
  std::string failure;
  n2video.onAdFailedToLoad.subscribe([&](const std::string& m) { failure = m; });
  // Network 2 loads only on request, and its failure message is the evidence that the request was
  // answered rather than left hanging.
  n2video.loadAd({}, "unit");
  ads().placementBased().initialize("game");
  seconds(5);
  EXPECT_FALSE(ads().mediation().isRewardedVideoAvailable());
  EXPECT_FALSE(n2video.isLoaded());
  EXPECT_EQ(failure, "No fill");
  EXPECT_FALSE(ads().placementBased().isReady());
  // Attempts made offline must not consume a script step, or a test's scripted advert would be
  // lost before the network came back.
  EXPECT_EQ(kind(1, AdUnitKind::RewardedVideo).script.size(), 1u);

  // Back online, the networks that keep trying fill, the script's advert first.
  Device::forceReachability(NetworkReachability::MobileData);
  // Network 2 has already had its one answer, so only networks 1 and 3 are checked for a fill.
  frames(3);
  EXPECT_TRUE(ads().mediation().isRewardedVideoAvailable());
  EXPECT_TRUE(ads().placementBased().isReady());
  EXPECT_TRUE(kind(1, AdUnitKind::RewardedVideo).script.empty());
}

// Script entries are used up first, one per load, and only then does the fill rate decide. The
// seed makes those later decisions repeatable.
TEST_F(AdNetworkSimulationTest, TheScriptComesFirstThenTheSeededChances) {
  auto sequence = [this](std::uint64_t seed) {
    // Each run needs its own world, so the random sequence starts from the seed and not from where
    // the previous run stopped.
    freshWorld();
    auto& k = kind(2, AdUnitKind::Interstitial);
    k.fillRate = 0.5f;
    k.seed = seed;
    // The first load is refused and the second filled, since a default ScriptedAd fills; that is
    // the "01" expected at the front.
    k.script = {ScriptedAd{false, false, std::nullopt}, ScriptedAd{}};
    std::string out;
    for (int i = 0; i < 24; ++i) {
      // A new advert object per round, so isLoaded() speaks of this load and not of an earlier
      // one.
      auto ad = ads().unitBased().createInterstitial("unit");
      ad->loadAd({});
      frames(1);
      out += ad->isLoaded() ? '1' : '0';
    }
    return out;
  };
  std::string first = sequence(7);
  EXPECT_EQ(first.substr(0, 2), "01");
  // After the two scripted loads, 22 are left to chance at a rate of 0.5, and both outcomes must
  // occur among them. A rate ignored in either direction would give only ones or only zeros.
  EXPECT_NE(first.substr(2).find('0'), std::string::npos);
  EXPECT_NE(first.substr(2).find('1'), std::string::npos);
  EXPECT_EQ(sequence(7), first) << "the same seed repeats the same fills";
}

TEST_F(AdNetworkSimulationTest, AVideoPaysBeforeItsCloseAfterItOrNeverAndNotWhenLeftEarly) {
  struct Case {
    AdPayout payout;
    AdViewer viewer;
    std::vector<std::string> events;
  };
  const AdViewer watch{AdViewer::Action::Watch, 0}, early{AdViewer::Action::Close, 2};
  // The payout setting moves "rewarded" around "closed" or removes it. In the last case the viewer
  // closes at 2 seconds of a 6 second advert, so "ended" never comes and nothing is paid, although
  // the payout is BeforeClose.
  const Case cases[] = {
      {AdPayout::BeforeClose, watch, {"opened", "started", "ended", "rewarded", "closed"}},
      {AdPayout::AfterClose, watch, {"opened", "started", "ended", "closed", "rewarded"}},
      {AdPayout::Never, watch, {"opened", "started", "ended", "closed"}},
      {AdPayout::BeforeClose, early, {"opened", "started", "closed"}},
  };
  for (const Case& c : cases) {
    freshWorld();
    auto& v = kind(1, AdUnitKind::RewardedVideo);
    v.payout = c.payout;
    v.advertLength = 6;
    v.script = {ScriptedAd{true, false, c.viewer}};
    recordNetwork1Video();
    ads().mediation().init("app", AdUnitKind::RewardedVideo);
    frames(1);
    ads().mediation().showRewardedVideo();
    // Eight seconds cover the 6 second advert and the frames its last events need.
    seconds(8);
    EXPECT_EQ(seen, c.events) << static_cast<int>(c.payout) << " " << c.viewer.describe();
  }
}

// On network 2 a failed show has no event of its own: the caller hears only the close. Code that
// waits for onAdClosed to go on therefore still goes on.
TEST_F(AdNetworkSimulationTest, ANetworkTwoShowThatFailsEndsInItsCloseAlone) {
  // Fills but fails to show, so the load succeeds and the failure comes from show() itself.
  kind(2, AdUnitKind::Interstitial).script = {ScriptedAd{true, true, std::nullopt}};
  auto ad = ads().unitBased().createInterstitial("unit");
  ad->onAdOpening.subscribe([&] { seen.push_back("opening"); });
  ad->onAdClosed.subscribe([&] { seen.push_back("closed"); });
  ad->loadAd({});
  frames(1);
  ad->show();
  frames(2);
  EXPECT_EQ(seen, std::vector<std::string>{"closed"});
  EXPECT_FALSE(ads().simulation().screen().showing());

  auto& video = ads().unitBased().rewardedVideo();
  kind(2, AdUnitKind::RewardedVideo).script = {ScriptedAd{true, true, std::nullopt}};
  // Both halves record into the same list, so the interstitial's "closed" has to go before the
  // video is tried.
  seen.clear();
  video.onAdOpening.subscribe([&] { seen.push_back("opening"); });
  video.onAdRewarded.subscribe([&](double, const std::string&) { seen.push_back("rewarded"); });
  video.onAdClosed.subscribe([&] { seen.push_back("closed"); });
  video.loadAd({}, "unit");
  frames(1);
  video.show();
  frames(2);
  EXPECT_EQ(seen, std::vector<std::string>{"closed"});
}

TEST_F(AdNetworkSimulationTest, AnUnsupportedPlacementNetworkServesNothing) {
  // Set before initialize(), so the network is already unsupported when asked to start.
  ads().simulation().settings().network(3).unsupported = true;
  PlacementAdClient& n3 = ads().placementBased();
  EXPECT_FALSE(n3.isSupported());
  n3.initialize("game");
  frames(3);
  EXPECT_FALSE(n3.isReady());
  std::vector<ShowResult> results;
  // Even here the caller gets a result: Failed, on the next frame and not inside show(). The
  // callback is tied to an owner object in the world.
  n3.show("rewardedVideo", ShowOptions{OwnedCallback<ShowResult>(world().createObject("Owner"),
                                                                   [&](ShowResult r) { results.push_back(r); })});
  EXPECT_TRUE(results.empty());
  frames(1);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
}
