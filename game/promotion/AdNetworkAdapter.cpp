/*
 * Drives interstitials and rewarded videos on three ad networks through the engine's AdServices,
 * and turns their differing events into one yes or no result per video. Start-up initialises the
 * networks and subscribes the handlers, after which callers load first and show later. A rewarded
 * video sets shared state when its show begins, the network's events update that state, and
 * reportVideo clears it and passes the result to AdManager. Interstitials end in log lines and
 * cleared state, with no report to AdManager. Calls into a network run through a wrapper that
 * turns exceptions into a false return.
 */
#include "game/promotion/AdNetworkAdapter.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdServices.h"
#include "game/promotion/AdManager.h"

namespace game {

namespace {

const char* flag(bool b) { return b ? "True" : "False"; }

}  // namespace

// Looked up anew on each call and null when the world has no AdServices system, so code that can
// run without it tests the result before using it.
eng::AdServices* AdNetworkAdapter::ads() const { return world().system<eng::AdServices>(); }

// True means only that the call returned without throwing, not that an ad loaded or appeared; that
// news comes later through the events. Callers use a false return to undo the state they set just
// before the call.
bool AdNetworkAdapter::platformCall(const char* what, const std::function<void()>& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    eng::Log::errorf("------- ", what, " failed: ", e.what());
  } catch (...) {
    eng::Log::errorf("------- ", what, " failed");
  }
  return false;
}

// The answer starts as false and is assigned only after the query returns, so a query that throws
// reads as "not ready" or "not supported".
bool AdNetworkAdapter::platformQuery(const char* what, const std::function<bool()>& query) {
  bool answer = false;
  platformCall(what, [&] { answer = query(); });
  return answer;
}

void AdNetworkAdapter::toast(const std::string& text) {
  if (AdManager::instance) AdManager::instance->ShowToast(text);
}

// The single exit for rewarded videos on all three networks. The showing state is cleared before
// AdManager hears the result, so code that runs inside that call can already start the next video.
// Without an AdManager the result is dropped, but the state is still cleared.
void AdNetworkAdapter::reportVideo(bool rewarded) {
  eng::Log::infof("------- Video result isRewarded=", flag(rewarded));
  videoShowing_ = 0;
  IsRewardVideoRequested = false;
  if (AdManager::instance) AdManager::instance->VideoWatchedSuccessfully(rewarded);
  IsVideoRewarded = false;  // a stale payout must never pay for the next video
}

// Used when the show call itself threw. Waiting a frame lets the caller of the show method return
// before the negative result arrives, and the showing state stays set until then, so a second show
// in the same frame is refused.
void AdNetworkAdapter::reportFailedShowLater() { startRoutine(failedShowNextFrame()); }

eng::Routine AdNetworkAdapter::failedShowNextFrame() {
  co_await eng::NextFrame{};
  reportVideo(false);
}

// ---------------------------------------------------------------- start-up

void AdNetworkAdapter::onStart() {
  // With no AdServices the method leaves right after these resets: nothing is initialised or
  // subscribed.
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  if (!ads()) return;
  startNetwork2();
  // Network 1 is subscribed here but initialised last, so events raised during its init calls
  // already find their handlers.
  subscribeNetwork1Interstitial();
  subscribeNetwork1Video();
  eng::PlacementAdClient& n3 = ads()->placementBased();
  // Network 3 is initialised only where it reports support; a support query that throws counts as
  // unsupported.
  if (platformQuery("network 3 isSupported", [&] { return n3.isSupported(); }))
    platformCall("network 3 initialize", [&] { n3.initialize(UnityGameID); });
  startNetwork1();
}

// Needs ads() to be non-null, which onStart has checked. The rewarded video is one object
// belonging to the client, kept here as a plain pointer and loaded again for each new video,
// unlike the interstitial, which is created anew for each load. The subscriptions are made even if
// initialize threw.
void AdNetworkAdapter::startNetwork2() {
  eng::UnitAdClient& n2 = ads()->unitBased();
  platformCall("network 2 initialize", [&] { n2.initialize(AdmobAdUnitID); });
  AdmobRewardBasedVideo = &n2.rewardedVideo();
  eng::UnitRewardedVideoAd& v = *AdmobRewardBasedVideo;
  v.onAdLoaded.subscribe(*this, [this] { HandleRewardBasedVideoLoaded(); });
  v.onAdFailedToLoad.subscribe(*this, [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); });
  v.onAdOpening.subscribe(*this, [this] { HandleRewardBasedVideoOpened(); });
  v.onAdStarted.subscribe(*this, [this] { HandleRewardBasedVideoStarted(); });
  v.onAdRewarded.subscribe(*this, [this](double a, const std::string& t) { HandleRewardBasedVideoRewarded(a, t); });
  v.onAdClosed.subscribe(*this, [this] { HandleRewardBasedVideoClosed(); });
  v.onAdLeavingApplication.subscribe(*this, [this] { HandleRewardBasedVideoLeftApplication(); });
}

void AdNetworkAdapter::subscribeNetwork1Interstitial() {
  eng::MediationAdClient& n1 = ads()->mediation();
  n1.interstitialAdReady.subscribe(*this, [this] { InterstitialAdReadyEvent(); });
  n1.interstitialAdLoadFailed.subscribe(*this, [this](const eng::AdError& e) { InterstitialAdLoadFailedEvent(e); });
  n1.interstitialAdShowSucceeded.subscribe(*this, [this] { InterstitialAdShowSucceededEvent(); });
  n1.interstitialAdShowFailed.subscribe(*this, [this](const eng::AdError& e) { InterstitialAdShowFailedEvent(e); });
  n1.interstitialAdClicked.subscribe(*this, [this] { InterstitialAdClickedEvent(); });
  n1.interstitialAdOpened.subscribe(*this, [this] { InterstitialAdOpenedEvent(); });
  n1.interstitialAdClosed.subscribe(*this, [this] { InterstitialAdClosedEvent(); });
}

void AdNetworkAdapter::subscribeNetwork1Video() {
  eng::MediationAdClient& n1 = ads()->mediation();
  n1.rewardedVideoAdOpened.subscribe(*this, [this] { RewardedVideoAdOpenedEvent(); });
  n1.rewardedVideoAdClosed.subscribe(*this, [this] { RewardedVideoAdClosedEvent(); });
  n1.rewardedVideoAvailabilityChanged.subscribe(*this, [this](bool a) { RewardedVideoAvailabilityChangedEvent(a); });
  n1.rewardedVideoAdStarted.subscribe(*this, [this] { RewardedVideoAdStartedEvent(); });
  n1.rewardedVideoAdEnded.subscribe(*this, [this] { RewardedVideoAdEndedEvent(); });
  n1.rewardedVideoAdRewarded.subscribe(*this, [this](const std::string& p) { RewardedVideoAdRewardedEvent(p); });
  n1.rewardedVideoAdShowFailed.subscribe(*this, [this](const eng::AdError& e) { RewardedVideoAdShowFailedEvent(e); });
}

// The two ad kinds are initialised in separate wrapped calls, so a failure of one does not stop
// the other from being tried.
void AdNetworkAdapter::startNetwork1() {
  eng::MediationAdClient& n1 = ads()->mediation();
  platformCall("network 1 init", [&] { n1.init(IronSourceID, eng::AdUnitKind::RewardedVideo); });
  platformCall("network 1 init", [&] { n1.init(IronSourceID, eng::AdUnitKind::Interstitial); });
  platformCall("network 1 shouldTrackNetworkState", [&] { n1.shouldTrackNetworkState(true); });
}

// ---------------------------------------------------------------- interstitials

eng::AdRequest AdNetworkAdapter::CreateAdRequest() {
  eng::Log::info("------- CreateAdRequest");
  return eng::AdRequest{};
}

// Holds at most one network 2 interstitial at a time. While the object exists, whether still
// loading or already loaded, another request does nothing; the close and load-failure handlers
// drop it and so make room for the next one.
void AdNetworkAdapter::RequestAdmobInterstitial() {
  eng::Log::info("------- RequestAdmobInterstitial");
  if (!ads()) return;
  if (AdmobInterstitial) {
    eng::Log::info("------- Admob interstitial is there already");
    return;
  }
  eng::Log::info("------- Admob interstitial LoadAd");
  platformCall("network 2 interstitial load", [this] {
    AdmobInterstitial = ads()->unitBased().createInterstitial(AdmobAdUnitID);
    if (!AdmobInterstitial) return;
    // Subscribed before loadAd, so an event raised from within the load is not missed. The
    // handlers belong to this one ad object, which is why each new interstitial has to be
    // subscribed again.
    subscribeAdmobInterstitial();
    AdmobInterstitial->loadAd(CreateAdRequest());
  });
}

void AdNetworkAdapter::subscribeAdmobInterstitial() {
  eng::UnitInterstitialAd& ad = *AdmobInterstitial;
  ad.onAdLoaded.subscribe(*this, [this] { HandleOnAdLoaded(); });
  ad.onAdFailedToLoad.subscribe(*this, [this](const std::string& m) { HandleOnAdFailedToLoad(m); });
  ad.onAdOpening.subscribe(*this, [this] { HandleOnAdOpened(); });
  ad.onAdClosed.subscribe(*this, [this] { HandleOnAdClosed(); });
  ad.onAdLeavingApplication.subscribe(*this, [this] { HandleOnAdLeftApplication(); });
}

// The pointer test comes first because the query dereferences the ad, which is null before the
// first request and after a close or a failed load.
bool AdNetworkAdapter::isAdmobInterstitialLoaded() {
  return AdmobInterstitial &&
         platformQuery("network 2 interstitial isLoaded", [this] { return AdmobInterstitial->isLoaded(); });
}

bool AdNetworkAdapter::IsIronSourceInterstitialAvailable() {
  return ads() && platformQuery("network 1 isInterstitialReady",
                                [this] { return ads()->mediation().isInterstitialReady(); });
}

void AdNetworkAdapter::LoadIronSourceInterstitial() {
  bool ready = IsIronSourceInterstitialAvailable();
  eng::Log::infof("------- LoadIronSourceInterstitial available=", flag(ready));
  // A missing AdServices also gives ready == false, so it needs its own test before the client is
  // used. An interstitial that is already waiting is kept rather than loaded again.
  if (!ads() || ready) return;
  platformCall("network 1 loadInterstitial", [this] { ads()->mediation().loadInterstitial(); });
}

// Code 1 means network 1 and any other value means network 2. The caller must have checked
// readiness first: the network 2 branch dereferences AdmobInterstitial without a test.
void AdNetworkAdapter::showInterstitialOf(int network) {
  if (network == 1) {
    // Set before the call so that events raised during it pass the handlers' test, and taken back
    // if the call throws. The flag only tells the handlers that the interstitial on show was
    // started here; it does not block another show.
    ironSourceInterstitialShowing_ = true;
    if (!platformCall("network 1 showInterstitial", [this] { ads()->mediation().showInterstitial(); }))
      ironSourceInterstitialShowing_ = false;
    return;
  }
  platformCall("network 2 interstitial show", [this] { AdmobInterstitial->show(); });
}

// Shows only what is already loaded. When nothing is ready it returns without starting a load, so
// the request must have been made earlier.
void AdNetworkAdapter::ShowAdmobInterstitial() {
  eng::Log::info("------- ShowAdmobInterstitial");
  if (isAdmobInterstitialLoaded()) {
    eng::Log::info("------- Admob interstitial Show");
    showInterstitialOf(2);
  }
}

void AdNetworkAdapter::ShowIronSourceInterstitial() {
  eng::Log::infof("------- ShowIronSourceInterstitial available=", flag(IsIronSourceInterstitialAvailable()));
  if (IsIronSourceInterstitialAvailable()) {
    eng::Log::info("------- IronSource interstitial Show");
    showInterstitialOf(1);
  }
}

void AdNetworkAdapter::ShowUnityAd() {
  bool ready = ads() && platformQuery("network 3 isReady", [this] { return ads()->placementBased().isReady(); });
  eng::Log::infof("------- ShowUnityAd IsUnityAdRequested=", flag(IsUnityAdRequested), " isReady=", flag(ready));
  if (IsUnityAdRequested || !ready) return;
  // Raised before show because the result callback lowers it. If it were raised afterwards, a
  // callback that ran inside the call would leave it stuck at true, and later calls would be
  // refused at the test above.
  IsUnityAdRequested = true;
  eng::ShowOptions options{eng::OwnedCallback<eng::ShowResult>(*this, [this](eng::ShowResult r) { AdCallbackhandler(r); })};
  if (!platformCall("network 3 show", [&] { ads()->placementBased().show(options); })) IsUnityAdRequested = false;
}

// ---------------------------------------------------------------- rewarded videos

void AdNetworkAdapter::RequestAdmobRewardBasedVideo() {
  // The flag covers both a load under way and a video that is loaded but not yet shown. It falls
  // when the load fails, when the reward arrives or when the video closes.
  if (IsRequestedAdmobRewardBasedVideo) {
    eng::Log::info("------- Admob reward based video is loaded already");
    return;
  }
  if (!AdmobRewardBasedVideo) return;
  eng::Log::info("------- Admob reward based video LoadAd");
  // Set before loadAd because the failure handler ignores failures while it is false. A call that
  // throws clears it again, so a later request can try once more.
  IsRequestedAdmobRewardBasedVideo = true;
  if (!platformCall("network 2 rewarded video load",
                    [this] { AdmobRewardBasedVideo->loadAd(CreateAdRequest(), AdmobRewardID); }))
    IsRequestedAdmobRewardBasedVideo = false;
}

bool AdNetworkAdapter::isAdmobRewardedVideoLoaded() {
  return AdmobRewardBasedVideo && platformQuery("network 2 rewarded video isLoaded",
                                                [this] { return AdmobRewardBasedVideo->isLoaded(); });
}

bool AdNetworkAdapter::IsIronSourceRewardVideoAvailable() {
  return ads() && platformQuery("network 1 isRewardedVideoAvailable",
                                [this] { return ads()->mediation().isRewardedVideoAvailable(); });
}

// Starts a video of network 1 or 2; network 3 sets the same state in its own show method. Callers
// must have checked that no video is showing and that the network has one ready.
void AdNetworkAdapter::startVideo(int network) {
  IsRewardVideoRequested = true;
  IsVideoRewarded = false;
  // From here until reportVideo this holds the network's code, 0 meaning no video. The video
  // handlers of networks 1 and 2 that change state compare it with their own code, so it must be
  // set before the show call or events raised inside that call would be ignored.
  videoShowing_ = network;
  bool called = network == 1
                    ? platformCall("network 1 showRewardedVideo", [this] { ads()->mediation().showRewardedVideo(); })
                    : platformCall("network 2 rewarded video show", [this] { AdmobRewardBasedVideo->show(); });
  if (!called) reportFailedShowLater();
}

void AdNetworkAdapter::ShowAdmobRewardBasedVideo() {
  eng::Log::infof("------- ShowAdmobRewardBasedVideo isLoaded=", flag(isAdmobRewardedVideoLoaded()));
  // Both tests are needed. Once the reward arrives IsRewardVideoRequested is false again while the
  // video is still open, and only videoShowing_, still 2, keeps a second video from starting
  // before the close.
  if (IsRewardVideoRequested || videoShowing_) {
    eng::Log::info("------- A reward video is showing already");
    return;
  }
  // With no video loaded the method ends silently: no state is set and AdManager gets no result
  // from here.
  if (isAdmobRewardedVideoLoaded()) {
    eng::Log::info("------- Admob reward based video Show");
    startVideo(2);
  }
}

void AdNetworkAdapter::ShowIronSourceRewardVideo() {
  eng::Log::infof("------- ShowIronSourceRewardVideo available=", flag(IsIronSourceRewardVideoAvailable()),
                  " IsEnableUnityReward=", flag(IsEnableUnityReward));
  if (IsRewardVideoRequested || videoShowing_) {
    eng::Log::info("------- A reward video is showing already");
    return;
  }
  if (IsIronSourceRewardVideoAvailable()) {
    eng::Log::info("------- IronSource reward video Show");
    startVideo(1);
  }
}

// Unlike the other two video methods, this one does not ask whether a video is ready. The outcome
// comes through the single result callback, or as a false result one frame later if the show call
// throws.
void AdNetworkAdapter::ShowUnityRewardedVideoAd() {
  eng::Log::info("------- ShowUnityRewardedVideoAd");
  if (IsRewardVideoRequested || videoShowing_) {
    eng::Log::info("------- A reward video is showing already");
    return;
  }
  eng::Log::infof("------- IsUnityVideoRequested=", flag(IsUnityVideoRequested));
  if (IsUnityVideoRequested || !ads()) return;
  IsRewardVideoRequested = true;
  IsUnityVideoRequested = true;
  IsVideoRewarded = false;
  videoShowing_ = 3;
  eng::ShowOptions options{
      eng::OwnedCallback<eng::ShowResult>(*this, [this](eng::ShowResult r) { VideoAdCallbackhandler(r); })};
  if (!platformCall("network 3 show", [&] { ads()->placementBased().show(UnityPlacementId, options); })) {
    // Lowered at once because no callback is expected after a throw; the shared showing state
    // waits for the delayed report to clear it.
    IsUnityVideoRequested = false;
    reportFailedShowLater();
  }
}

void AdNetworkAdapter::ValidateIntegration() {
  eng::Log::info("------- ValidateIntegration");
  if (ads()) platformCall("network 1 validateIntegration", [this] { ads()->mediation().validateIntegration(); });
}

// ---------------------------------------------------------------- network 2 interstitial events

void AdNetworkAdapter::HandleOnAdLoaded() { eng::Log::info("------- HandleOnAdLoaded"); }

// Dropping the failed ad is what allows RequestAdmobInterstitial to create a new one, since it
// refuses while the pointer is set. No retry is started here.
void AdNetworkAdapter::HandleOnAdFailedToLoad(const std::string& message) {
  eng::Log::infof("------- HandleOnAdFailedToLoad ", message);
  if (AdmobInterstitial) platformCall("network 2 interstitial destroy", [this] { AdmobInterstitial->destroy(); });
  AdmobInterstitial.reset();
}

void AdNetworkAdapter::HandleOnAdOpened() { eng::Log::info("------- HandleOnAdOpened"); }

// An interstitial serves one show. After the close the pointer is null, so the next one has to be
// requested before it can be shown.
void AdNetworkAdapter::HandleOnAdClosed() {
  eng::Log::info("------- HandleOnAdClosed");
  if (AdmobInterstitial) platformCall("network 2 interstitial destroy", [this] { AdmobInterstitial->destroy(); });
  AdmobInterstitial.reset();
}

void AdNetworkAdapter::HandleOnAdLeftApplication() { eng::Log::info("------- HandleOnAdLeftApplication"); }

// ---------------------------------------------------------------- network 2 video events

void AdNetworkAdapter::HandleRewardBasedVideoLoaded() { eng::Log::info("------- HandleRewardBasedVideoLoaded"); }

void AdNetworkAdapter::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  if (!IsRequestedAdmobRewardBasedVideo) return;  // another adapter's load
  eng::Log::infof("------- HandleRewardBasedVideoFailedToLoad ", message);
  IsRequestedAdmobRewardBasedVideo = false;
  // One automatic retry. The first failure finds 0, sets 1 and loads again; a second failure finds
  // 1 and stops. The count returns to 0 when a video is rewarded or closed, and a direct request
  // can still load in the meantime.
  if (RequestCount == 0) {
    RequestCount = 1;
    RequestAdmobRewardBasedVideo();
  }
}

void AdNetworkAdapter::HandleRewardBasedVideoOpened() {
  if (videoShowing_ != 2) return;
  eng::Log::info("------- HandleRewardBasedVideoOpened");
  IsVideoRewarded = false;
}

void AdNetworkAdapter::HandleRewardBasedVideoStarted() {
  if (videoShowing_ != 2) return;
  eng::Log::info("------- HandleRewardBasedVideoStarted");
  IsVideoRewarded = false;
}

// Only notes that the reward was earned. The result goes out when the video closes, and
// videoShowing_ stays 2 until then so that the closing event is still accepted.
void AdNetworkAdapter::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
  if (videoShowing_ != 2) return;
  eng::Log::infof("------- HandleRewardBasedVideoRewarded amount=", amount, " type=", type);
  RequestCount = 0;
  IsVideoRewarded = true;
  RequestAdmobRewardBasedVideo();
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
}

void AdNetworkAdapter::HandleRewardBasedVideoClosed() {
  if (videoShowing_ != 2) return;
  eng::Log::infof("------- HandleRewardBasedVideoClosed IsVideoRewarded=", flag(IsVideoRewarded));
  RequestCount = 0;
  // Cleared before the report and the request below, because RequestAdmobRewardBasedVideo returns
  // early while it is true. If code reached by the report has already asked for a load, the
  // request below finds the flag set and does nothing.
  IsRequestedAdmobRewardBasedVideo = false;
  reportVideo(IsVideoRewarded);  // the flags are clear before anyone hears of it
  RequestAdmobRewardBasedVideo();
}

void AdNetworkAdapter::HandleRewardBasedVideoLeftApplication() {
  if (videoShowing_ != 2) return;
  eng::Log::info("------- HandleRewardBasedVideoLeftApplication");
}

// ---------------------------------------------------------------- network 3 results

void AdNetworkAdapter::AdCallbackhandler(eng::ShowResult result) {
  eng::Log::infof("------- AdCallbackhandler ", eng::showResultName(result));
  IsUnityAdRequested = false;
  if (result == eng::ShowResult::Failed) unityInterstitialFailed();
}

void AdNetworkAdapter::unityInterstitialFailed() { eng::Log::error("------- Unity interstitial failed to show"); }

// Network 3 sends one result instead of separate reward and close events, so this handler both
// decides the reward and ends the video.
void AdNetworkAdapter::VideoAdCallbackhandler(eng::ShowResult result) {
  eng::Log::infof("------- VideoAdCallbackhandler ", eng::showResultName(result));
  IsRewardVideoRequested = false;
  IsUnityVideoRequested = false;
  if (result == eng::ShowResult::Failed) {
    videoShowing_ = 0;
    unityVideoFailed();
    return;
  }
  // Only a video watched to the end pays. A result that is neither Failed nor Finished, such as a
  // skipped video, is reported as false.
  reportVideo(result == eng::ShowResult::Finished);
}

void AdNetworkAdapter::unityVideoFailed() {
  eng::Log::error("------- Unity video failed to show");
  reportVideo(false);
}

// ---------------------------------------------------------------- network 1 events

void AdNetworkAdapter::InterstitialAdReadyEvent() { eng::Log::info("------- InterstitialAdReadyEvent"); }

// A failed load is only logged; a new attempt needs another call of LoadIronSourceInterstitial.
void AdNetworkAdapter::InterstitialAdLoadFailedEvent(const eng::AdError& error) {
  eng::Log::infof("------- InterstitialAdLoadFailedEvent ", error.code, " ", error.description);
}

void AdNetworkAdapter::InterstitialAdShowSucceededEvent() {
  if (ironSourceInterstitialShowing_) eng::Log::info("------- InterstitialAdShowSucceededEvent");
}

// Show failures and closes both end the interstitial, so either one lowers the flag. Events that
// arrive while it is down belong to no show of this adapter and are ignored.
void AdNetworkAdapter::InterstitialAdShowFailedEvent(const eng::AdError& error) {
  if (!ironSourceInterstitialShowing_) return;
  ironSourceInterstitialShowing_ = false;
  eng::Log::infof("------- InterstitialAdShowFailedEvent ", error.code, " ", error.description);
}

void AdNetworkAdapter::InterstitialAdClickedEvent() {
  if (ironSourceInterstitialShowing_) eng::Log::info("------- InterstitialAdClickedEvent");
}

void AdNetworkAdapter::InterstitialAdOpenedEvent() {
  if (ironSourceInterstitialShowing_) eng::Log::info("------- InterstitialAdOpenedEvent");
}

void AdNetworkAdapter::InterstitialAdClosedEvent() {
  if (!ironSourceInterstitialShowing_) return;
  ironSourceInterstitialShowing_ = false;
  eng::Log::info("------- InterstitialAdClosedEvent");
}

void AdNetworkAdapter::RewardedVideoAdOpenedEvent() {
  if (videoShowing_ != 1) return;
  eng::Log::info("------- RewardedVideoAdOpenedEvent");
  IsVideoRewarded = false;
}

// Marks the video as paid but reports nothing yet: RewardedVideoAdClosedEvent reads the mark and
// sends the result. For example, opened, rewarded, closed gives true, while opened, closed gives
// false.
void AdNetworkAdapter::RewardedVideoAdRewardedEvent(const std::string& placement) {
  if (videoShowing_ != 1) return;
  eng::Log::infof("------- RewardedVideoAdRewardedEvent ", placement);
  IsRewardVideoRequested = false;
  IsVideoRewarded = true;
}

void AdNetworkAdapter::RewardedVideoAdClosedEvent() {
  if (videoShowing_ != 1) return;
  eng::Log::infof("------- RewardedVideoAdClosedEvent IsVideoRewarded=", flag(IsVideoRewarded));
  reportVideo(IsVideoRewarded);
}

void AdNetworkAdapter::RewardedVideoAvailabilityChangedEvent(bool available) {
  eng::Log::infof("------- RewardedVideoAvailabilityChangedEvent ", flag(available));
}

void AdNetworkAdapter::RewardedVideoAdStartedEvent() {
  if (videoShowing_ == 1) eng::Log::info("------- RewardedVideoAdStartedEvent");
}

void AdNetworkAdapter::RewardedVideoAdEndedEvent() {
  if (videoShowing_ == 1) eng::Log::info("------- RewardedVideoAdEndedEvent");
}

// A failed show ends the video with a false result straight from the event. reportVideo also sets
// videoShowing_ to 0, so a closed event that followed would be ignored and the result would not be
// sent twice.
void AdNetworkAdapter::RewardedVideoAdShowFailedEvent(const eng::AdError& error) {
  if (videoShowing_ != 1) return;
  eng::Log::infof("------- RewardedVideoAdShowFailedEvent ", error.code, " ", error.description);
  reportVideo(false);
}

// Only network 1 is told about pausing and resuming; the call is skipped when there is no
// AdServices.
void AdNetworkAdapter::OnApplicationPause(bool paused) {
  eng::Log::infof("------- OnApplicationPause ", flag(paused));
  if (ads()) platformCall("network 1 onApplicationPause", [&] { ads()->mediation().onApplicationPause(paused); });
}

void AdNetworkAdapter::onFocusPause(bool paused) { OnApplicationPause(paused); }

// Registers the network ids as fields and the load and show methods as operations under the given
// strings. The strings are separate from the C++ names, so renaming a member does not change the
// name it is registered under.
WS_REGISTER(AdNetworkAdapter) {
  t.field("AdmobAdUnitID", &AdNetworkAdapter::AdmobAdUnitID)
      .field("AdmobRewardID", &AdNetworkAdapter::AdmobRewardID)
      .field("UnityGameID", &AdNetworkAdapter::UnityGameID)
      .field("IronSourceID", &AdNetworkAdapter::IronSourceID)
      .field("UnityPlacementId", &AdNetworkAdapter::UnityPlacementId)
      .op("RequestAdmobInterstitial", &AdNetworkAdapter::RequestAdmobInterstitial)
      .op("ShowAdmobInterstitial", &AdNetworkAdapter::ShowAdmobInterstitial)
      .op("LoadIronSourceInterstitial", &AdNetworkAdapter::LoadIronSourceInterstitial)
      .op("ShowIronSourceInterstitial", &AdNetworkAdapter::ShowIronSourceInterstitial)
      .op("ShowUnityAd", &AdNetworkAdapter::ShowUnityAd)
      .op("RequestAdmobRewardBasedVideo", &AdNetworkAdapter::RequestAdmobRewardBasedVideo)
      .op("ShowAdmobRewardBasedVideo", &AdNetworkAdapter::ShowAdmobRewardBasedVideo)
      .op("ShowIronSourceRewardVideo", &AdNetworkAdapter::ShowIronSourceRewardVideo)
      .op("ShowUnityRewardedVideoAd", &AdNetworkAdapter::ShowUnityRewardedVideoAd)
      .op("ValidateIntegration", &AdNetworkAdapter::ValidateIntegration);
}

}  // namespace game
