/*
 * Runs the game's promotion: it paces and rotates interstitials, matches rewarded videos to the
 * request that pays for them, pays one-time rewards and opens the menu scene after the welcome
 * gift. Pages call RunActions, which loads adverts ahead or schedules ShowAd; the rotation lists
 * name the network and AdController does the showing. Video results come back through
 * VideoWatchedSuccessfully, which settles the one request outstanding. The start must set the
 * rotation indexes before they are used, and each show moves its rotation on. Calls to an absent
 * helper object are mostly logged and skipped.
 */
#include "game/promotion/AdManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/services/PlatformServices.h"
#include "engine/store/Store.h"
#include "game/playservices/PlayServicesController.h"
#include "game/promotion/AdController.h"
#include "game/frontend/Menupage.h"
#include "game/promotion/AdRotation.h"
#include "game/promotion/CallbacksController.h"
#include "game/promotion/LCMoreGames.h"
#include "game/promotion/MenuAdPage.h"
#include "game/promotion/MenuSceneRequest.h"
#include "game/promotion/RatePage.h"
#include "game/promotion/SharePage.h"
#include "game/promotion/SocialBtnsController.h"
#include "game/promotion/WebViewController.h"
#include "game/promotion/WelcomeGiftPage.h"

namespace game {

eng::Ref<AdManager> AdManager::instance;
const std::string AdManager::kConfigFolder = "ads2018/";
const std::string AdManager::kCommonFile = "allcomman.xml";
std::string AdManager::ConfigBaseAddress;
const char* const AdManager::kStorePageUrl = "https://play.google.com/store/apps/details?id=";
const char* const AdManager::kFacebookPageUrl = "https://www.facebook.com/wingsuitflightgame";
const char* const AdManager::kYoutubeChannelUrl = "https://www.youtube.com/@wingsuitflightgame";
const char* const AdManager::kTwitterAccountUrl = "https://twitter.com/wingsuitflight";
const char* const AdManager::kInstagramAccountUrl = "https://www.instagram.com/wingsuitflightgame";

namespace {

const char* boolText(bool b) { return b ? "True" : "False"; }

// The pieces of the promotion services that are not in the game yet: a call for one is
// skipped and logged, so what would have happened can still be read back.
void skipped(const char* target, const std::string& what) {
  // The log line is the only effect, so callers can use this in place of the call without further
  // handling.
  eng::Log::infof("----- ", what, " skipped: no ", target, " in the game");
}

AdController* adapter() { return AdController::instance.get(); }

void callPlatform(eng::World& world, const std::string& method, const std::vector<std::string>& args) {
  // In a world without platform services the call is dropped without a log line.
  if (auto* platform = world.system<eng::PlatformServices>()) platform->callStatic(method, args);
}

PlayServicesController* playServices() { return PlayServicesController::instance.get(); }

const char* loadModeName(eng::LoadMode mode) { return mode == eng::LoadMode::Single ? "Single" : "Additive"; }

}  // namespace

// ---------------------------------------------------------------- life

void AdManager::onCreate() {
  instance = this;
  if (ShareUrl.empty()) ShareUrl = kStorePageUrl + eng::Device::applicationId();
  // Puts the last attempt one full delay in the past, so the first advert is due at time 0: with
  // AdDelay 30, -30 + 30 = 0.
  LastAdShownTime = -static_cast<float>(AdDelay);
  const std::string base = configBase();
  AllCommonUrl = base + kCommonFile;
  const std::string menuAdFile = menuAdFileName(Game_Category);
  // A category without a menu advert file leaves the address empty instead of pointing at the bare
  // folder.
  MenuAdUrl = menuAdFile.empty() ? std::string() : base + menuAdFile;
}

std::string AdManager::configBase() const {
  // A base address set beforehand wins and is used as it stands, so it must end with a slash: the
  // file names are appended directly.
  if (!ConfigBaseAddress.empty()) return ConfigBaseAddress;
  std::error_code ec;
  auto folder = std::filesystem::absolute(world().contentDir(), ec);
  if (ec) folder = world().contentDir();
  return "file://" + (folder.lexically_normal() / kConfigFolder).string();
}

void AdManager::onEnable() {
  // Subscribed while enabled and released in onDisable, so a disabled manager does not react to
  // scene loads. The stored handle is what unsubscribe needs.
  sceneLoadedSubscription_ = world().sceneLoaded.subscribe(
      *this, [this](int index, eng::LoadMode mode) { OnSceneLoaded(index, mode); });
}

void AdManager::onDisable() {
  world().sceneLoaded.unsubscribe(sceneLoadedSubscription_);
  sceneLoadedSubscription_ = 0;
}

void AdManager::onStart() {
  if (Loading) Loading->setActive(true);
  LoadFirstScene();
  eng::SettingsStore& store = eng::Store::current();
  // A count that cannot be read now is left as it is rather than started again.
  const auto sessions = store.readInt("SessionCount", 0);
  // SessionCount holds the number of earlier sessions, while the store gets the number including
  // this one: a first run sees 0 and saves 1.
  SessionCount = sessions.value;
  if (sessions.known()) store.setInt("SessionCount", SessionCount + 1);
  gameObject().setName("AdManager");
  SetInitialAdIndex();
}

void AdManager::onDestroy() {
  if (instance.get() == this) instance.reset();
}

// ---------------------------------------------------------------- page actions

bool AdManager::pageSlotOn(int slot) const {
  // A slot is on when its entry holds its own number counted from one: slot 3 is on when
  // AdInPages[3] is 4. The range test comes first, so a bad slot is simply off and never indexes
  // the array.
  return slot >= 0 && slot < kPageSlots && AdInPages[static_cast<size_t>(slot)] == slot + 1;
}

void AdManager::RunActions(PageType page, int level, int score) {
  eng::Log::infof("----- RunActions pageType=", pageTypeName(page));
  // Slots are 0 for the house advert on the menu, 1 for level selection, 2 for upgrade, 3 for
  // level complete, 4 for pre-fail and 5 for level failed. Pages that come earlier load adverts
  // for the later ones, which then only schedule ShowAd.
  switch (page) {
    case PageType::Menu:
      if (PlayServicesController* play = playServices()) play->CheckAutoSignIn();
      else skipped("PlayServicesController", "CheckAutoSignIn");
      // Loads ahead for the level selection and upgrade pages, whose adverts are shown from slots
      // 1 and 2.
      if (pageSlotOn(1) || pageSlotOn(2)) RequestAd();
      RequestRewardVideo();
      break;
    case PageType::LvlSelection:
      RequestRewardVideo();
      if (pageSlotOn(1)) invoke("ShowAd", LsAdDelay);
      break;
    case PageType::Upgrade:
      RequestRewardVideo();
      if (pageSlotOn(2)) invoke("ShowAd", LsAdDelay);
      break;
    case PageType::InGame:
      RequestRewardVideo();
      // The flight is the time to load for the three pages that can end it: complete, pre-fail and
      // fail.
      if (pageSlotOn(3) || pageSlotOn(4) || pageSlotOn(5)) RequestAd();
      break;
    case PageType::LC:
      // Stores whether an offer was scheduled for this level; the advert below is scheduled either
      // way.
      isPopUpOpened = CheckAndDisplayPopUp(level);
      if (pageSlotOn(3)) invoke("ShowAd", LcAdDelay);
      UnlockAchievements(level);
      // A score of zero or less is not posted.
      if (score > 0) SubmitScore(score);
      break;
    case PageType::LF:
      if (pageSlotOn(5)) invoke("ShowAd", LfAdDelay);
      break;
    case PageType::PreLF:
      if (pageSlotOn(4)) invoke("ShowAd", PreLfAdDelay);
      break;
  }
}

// ---------------------------------------------------------------- rotations

void AdManager::SetInitialAdIndex() {
  eng::Log::info("---- SetInitialAdIndex");
  // Both searches start from -1, before the first entry, and each gets its check count reset just
  // ahead of it.
  AdIndexAtRAdsList = -1;
  AdIndexAtVideoRAdsList = -1;
  RotationAdCheckCount = 0;
  setNextInterstitialAdIndex();
  RotationVideoAdCheckCount = 0;
  setNextVideoAdIndex();
  // Copies of the lists these indexes were found in. checkRotationLists compares against them to
  // notice that a list has since been replaced or edited.
  initialisedAds_ = RotationAdsList;
  initialisedVideos_ = RotationVideoAdsList;
}

void AdManager::setNextInterstitialAdIndex() {
  AdRotation::searchNext(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
}

void AdManager::setNextVideoAdIndex() {
  AdRotation::searchNext(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

bool AdManager::checkRotationLists() {
  // Either list changing restarts both rotations, because an index found in an old list says
  // nothing about the new one. Returning true tells the caller that the indexes are fresh and need
  // no bounds check.
  if (RotationAdsList == initialisedAds_ && RotationVideoAdsList == initialisedVideos_) return false;
  SetInitialAdIndex();
  return true;
}

void AdManager::checkAdRotation() {
  if (!checkRotationLists())
    checkRotation(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount, "interstitial");
}

void AdManager::checkVideoRotation() {
  if (!checkRotationLists())
    checkRotation(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount, "video");
}

void AdManager::checkRotation(const std::vector<int>& list, int& index, int& checkCount, const char* which) {
  // An empty list is a valid setting meaning no adverts, so the index goes to -1 without an error.
  if (list.empty()) {
    index = -1;
    return;
  }
  // Catches an index that no longer fits an unchanged list, such as 3 in a list of three entries.
  // The callers still test or look up the index afterwards, because a search need not end on an
  // entry.
  if (AdRotation::inBounds(list, index)) return;
  eng::Log::errorf("---- ", which, " rotation index ", index, " is outside its list of ", list.size(),
                   ": searched again from the start");
  index = -1;
  checkCount = 0;
  AdRotation::searchNext(list, index, checkCount);
}

// ---------------------------------------------------------------- interstitials

// Pacing compares in the field's own precision, so an attempt is never held back by the
// rounding of the time it stored.
float AdManager::gameClock() const { return static_cast<float>(time().time); }

void AdManager::RequestAd() {
  eng::Log::info("-------Gameconcontroller RequestAd");
  // Offline, nothing is loaded and a request scheduled earlier stays scheduled.
  if (!isWifi_OR_Data_Availble()) return;
  // Page actions can ask repeatedly; cancelling first keeps a single delayed request pending,
  // timed from the latest call.
  cancelInvoke("RequestAdWithDelay");
  const float now = gameClock();
  const float due = LastAdShownTime + static_cast<float>(AdDelay);
  // Before the advert is due, loading waits for a share of the remaining time. Due at 70 and now
  // 40 leaves 30 seconds, so the wait is 30 times kRequestWaitShare. At or after the due time it
  // loads at once.
  if (now < due)
    invoke("RequestAdWithDelay", (due - now) * kRequestWaitShare);
  else
    RequestAdWithDelay();
  eng::Log::infof("------- IsEnableUnityInterstital=", boolText(adapter() && adapter()->IsEnableUnityInterstital));
}

void AdManager::RequestAdWithDelay() {
  // Has to run before the index is read, since the lists may have changed while the delayed call
  // was pending.
  checkAdRotation();
  AdController* ads = adapter();
  if (!ads) {
    skipped("AdController", "RequestAdWithDelay");
    return;
  }
  // Load ahead the network the rotation names next, whichever position it holds.
  const int next = AdRotation::entryAt(RotationAdsList, AdIndexAtRAdsList);
  eng::Log::infof("------- RequestAdWithDelay AdIndexAtRAdsList=", AdIndexAtRAdsList, " network=", next);
  if (next == 2) ads->RequestAdmobInterstitial();
  if (next == 1) ads->LoadIronSourceInterstitial();
  // Network 3 is enabled if it stands anywhere in the list, not just next, because AdController
  // also uses this flag when it falls back from another network.
  if (std::find(RotationAdsList.begin(), RotationAdsList.end(), 3) != RotationAdsList.end())
    ads->IsEnableUnityInterstital = true;  // never cleared during the run
  eng::Log::infof("------- RequestAdWithDelay IsEnableUnityInterstital=", boolText(ads->IsEnableUnityInterstital));
}

void AdManager::ShowAd() {
  checkAdRotation();
  const float now = gameClock();
  const float due = LastAdShownTime + static_cast<float>(AdDelay);
  // Read before the index moves on, so the log and the show below use the same network.
  const int network = AdRotation::entryAt(RotationAdsList, AdIndexAtRAdsList);
  eng::Log::infof("------------ Show Ad ----------- AdIndexAtRAdsList=", AdIndexAtRAdsList);
  eng::Log::infof("ShowAd time=", now, " ReqTime To AdDisplay=", due, ":::Adindex=", AdIndexAtRAdsList,
                  ":::AdType=", network, ":::count=", RotationAdsList.size());
  // A refused attempt leaves both the pacing and the rotation as they were, so the same network is
  // still next. An attempt exactly at the due time goes through.
  if (!AdRotation::inBounds(RotationAdsList, AdIndexAtRAdsList) || now < due) {
    eng::Log::error("------- Wait for addelay or Ads Not Activated");
    return;
  }
  showInterstitialAt(network);
  // The attempt counts whether or not a network had an advert ready.
  LastAdShownTime = now;
  // From here on resetPacingForRemoteDelay leaves LastAdShownTime alone.
  adAttempted_ = true;
  RotationAdCheckCount = 0;
  // Moves on after the show, so the next RequestAdWithDelay loads for the network that the next
  // ShowAd will use.
  setNextInterstitialAdIndex();
}

void AdManager::showInterstitialAt(int network) {
  static const char* const kCalls[] = {"", "ShowIronSourceInterstitial", "ShowAdmobInterstitial", "ShowUnityAd"};
  // Also guards the kCalls lookup below, whose usable entries are 1 to 3; entry 0 is a filler that
  // lets the network number serve as the index.
  if (network < 1 || network > 3) {
    eng::Log::error("----------- Ads Not Activated");
    return;
  }
  eng::Log::infof("------- Show Ad on network ", network, ": ", kCalls[network]);
  AdController* ads = adapter();
  if (!ads) return skipped("AdController", kCalls[network]);
  if (network == 1) ads->ShowIronSourceInterstitial();
  if (network == 2) ads->ShowAdmobInterstitial();
  if (network == 3) ads->ShowUnityAd();
}

void AdManager::resetPacingForRemoteDelay() {
  // Once an advert has been attempted, its time is real and the new delay counts from it.
  // Resetting then could let the next advert follow too soon.
  if (adAttempted_) {
    eng::Log::infof("------- AdDelay=", AdDelay, " read after an attempt: the pacing of that attempt stands");
    return;
  }
  // Repeats the sum of onCreate with the new delay. If AdDelay goes from 30 to 60 while the last
  // time is still -30, the first advert would be held until 30 s; with -60 it is due at 0 again.
  LastAdShownTime = -static_cast<float>(AdDelay);
}

// ---------------------------------------------------------------- rewarded videos

void AdManager::RequestRewardVideo() {
  AdController* ads = adapter();
  if (!ads) return skipped("AdController", "RequestRewardVideo");
  // Only network 2 is asked to load here. Network 3 just has its flag set below, and network 1
  // gets no call.
  for (int code : RotationVideoAdsList)
    if (code == 2) ads->RequestAdmobRewardBasedVideo();
  if (std::find(RotationVideoAdsList.begin(), RotationVideoAdsList.end(), 3) != RotationVideoAdsList.end())
    ads->IsEnableUnityReward = true;  // never cleared during the run
}

// Without an adapter nothing can be showing, so the answer is false.
bool AdManager::videoShowing() const { return adapter() && adapter()->IsRewardVideoRequested; }

bool AdManager::showRewardVideoAtIndex() {
  // Comes before the bounds test so that a changed list gets a fresh index first.
  checkVideoRotation();
  if (!AdRotation::inBounds(RotationVideoAdsList, AdIndexAtVideoRAdsList)) return false;
  static const char* const kCalls[] = {"", "ShowIronSourceRewardVideo", "ShowAdmobRewardBasedVideo",
                                       "ShowUnityRewardedVideoAd"};
  const int network = RotationVideoAdsList[static_cast<size_t>(AdIndexAtVideoRAdsList)];
  bool began = false;
  if (network >= 1 && network <= 3) {
    eng::Log::infof("------- Show video on network ", network, ": ", kCalls[network]);
    if (AdController* ads = adapter()) {
      if (network == 1) ads->ShowIronSourceRewardVideo();
      if (network == 2) ads->ShowAdmobRewardBasedVideo();
      if (network == 3) ads->ShowUnityRewardedVideoAd();
      // The show calls return nothing, so the adapter's flag tells whether a video is under way,
      // including one started on a fallback network.
      began = ads->IsRewardVideoRequested;
    } else {
      skipped("AdController", kCalls[network]);
    }
  }
  // The rotation moves on even when nothing began, so a network without a video does not hold up
  // the next request.
  RotationVideoAdCheckCount = 0;
  setNextVideoAdIndex();
  return began;
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
  eng::Log::infof("------------ ShowRewardVideo Ad ----------- AdIndexAtVideoRAdsList=", AdIndexAtVideoRAdsList);
  // Tested before any field is touched: the video on screen still needs its coins, type and
  // callback for its own result.
  if (videoShowing()) {
    // The video on screen keeps its own reward: this one could not show anyway.
    eng::Log::info("------- a rewarded video is showing already: this request is dropped");
    return;
  }
  VideoRewardCoins = coins;
  VideoRewardType = type;
  // This video's result belongs to the default handling; an earlier caller still waiting
  // hears that its video will not come.
  if (rewardCallbackSet_) {
    // The old callback is moved out and answered in a later frame, so its code cannot run in the
    // middle of this request.
    answerLater(std::move(RewardSuccessEvent));
    RewardSuccessEvent = {};
    rewardCallbackSet_ = false;
  }
  // Set before the show, so that a result arriving during the call already finds the request it
  // belongs to.
  coinRequestPending_ = true;
  if (showRewardVideoAtIndex()) return;
  // Nothing began, so no result belongs to this request: a later video pays nothing for it.
  eng::Log::info("------- no rewarded video could be shown: its coins are not promised");
  coinRequestPending_ = false;
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback callback) {
  // Held by this object, which lasts the whole run: only a new request replaces it.
  ShowRewardVideoWithCallback(*this, std::move(callback));
}

void AdManager::ShowRewardVideoWithCallback(const eng::Object& owner, RewardVideoCallback callback) {
  eng::Log::infof("------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList=",
                  AdIndexAtVideoRAdsList);
  // Ties the callback to its owner, so a result that arrives after the owner is gone can be
  // dropped instead of calling into it.
  eng::OwnedCallback<bool> request(owner, std::move(callback));
  if (videoShowing()) {
    // The video on screen keeps its own caller; this request can show nothing.
    eng::Log::info("------- a rewarded video is showing already: this request is answered false");
    answerLater(std::move(request));
    return;
  }
  RewardSuccessEvent = std::move(request);
  rewardCallbackSet_ = true;
  coinRequestPending_ = false;  // a coin video asked for earlier no longer pays
  // Two cases need no answer here: a video is under way and will report later, or its result
  // already came during the call and VideoWatchedSuccessfully cleared the flag. Without the second
  // test the request would be treated as unanswered.
  if (showRewardVideoAtIndex() || !rewardCallbackSet_) return;
  // Nothing began: no result will come, so the caller must not wait for one (it would
  // swallow the result of a later video).
  eng::Log::info("------- no rewarded video could be shown: the request is answered false");
  answerLater(std::move(RewardSuccessEvent));
  RewardSuccessEvent = {};
  rewardCallbackSet_ = false;
}

void AdManager::answerLater(eng::OwnedCallback<bool> callback) {
  // An empty callback starts no routine, so callers may pass one without checking.
  if (callback) startRoutine(answerNextFrame(std::move(callback)));
}

eng::Routine AdManager::answerNextFrame(eng::OwnedCallback<bool> callback) {
  // Waiting a frame lets the method that made the request return before its callback runs.
  co_await eng::NextFrame{};
  callback(false);
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  eng::Log::infof("----- VideoWatchedSuccessfully isRewarded=", boolText(isRewarded));
  // A waiting callback takes the result ahead of the coin handling, and a result goes to just one
  // of them. The flag is separate from the callback itself: if the owner is gone the result is
  // still used up here and does not pay coins.
  if (rewardCallbackSet_) {
    // Cleared before the call: the callback may ask for the next video.
    eng::OwnedCallback<bool> callback = std::move(RewardSuccessEvent);
    RewardSuccessEvent = {};
    rewardCallbackSet_ = false;
    if (callback) callback(isRewarded);
    else eng::Log::info("----- the video's caller is gone: its result is dropped");
    return;
  }
  // Coins are paid against the request that promised them, once.
  if (!coinRequestPending_) {
    eng::Log::info("----- no rewarded video was asked for: nothing is paid");
    return;
  }
  // Cleared before the reward is handed over, so a second report of the same video finds no
  // request and pays nothing.
  coinRequestPending_ = false;
  if (CallbacksController* rewards = CallbacksController::instance.get()) rewards->VideoRewardCallback(isRewarded);
  else skipped("CallbacksController", "VideoRewardCallback");
}

void AdManager::AddCoinsWithDelay(float wait, int coins, RewardDescType kind) {
  startRoutine(addCoinsAfter(wait, coins, kind));
}

eng::Routine AdManager::addCoinsAfter(float wait, int coins, RewardDescType kind) {
  co_await eng::WaitSeconds{wait};
  // Looked up after the wait, because the controller may have come or gone in the meantime.
  if (CallbacksController* rewards = CallbacksController::instance.get())
    rewards->AddCoins(coins, kind, RewardType::Coins);
  else
    skipped("CallbacksController", "AddCoins " + std::to_string(coins));
}

bool AdManager::PayOnce(const std::string& key, int coins, RewardDescType kind) {
  eng::SettingsStore& store = eng::Store::current();
  const auto done = store.readString(key, "false");
  // An unreadable key is not taken as unpaid, since that could pay a second time. Nothing is
  // written, so a later call can still pay.
  if (!done.known()) {
    eng::Log::errorf("----- saved \"", key, "\" cannot be read now: the reward waits for a later try");
    return false;
  }
  if (done.value == "true") {
    eng::Log::infof("----- ", key, " is true already: no coins");
    return false;
  }
  std::vector<eng::StoreWrite> writes{{key, std::string("true")}};
  const auto total = store.readInt(Menupage::Totalcashavailable);
  // Coins of zero or less skip the balance but still mark the key below. The result says whether
  // coins were paid, so it is false for such a call even though the write succeeded.
  const bool pays = coins > 0 && Menupage::Writable(Menupage::Totalcashavailable, total, "paying a reward");
  if (pays) writes.push_back({Menupage::Totalcashavailable, Menupage::Saturatedsum(total.value, coins)});
  // The promise and its coins in one commit: a quit before the pop-up neither loses nor repeats them.
  if (!store.setMany(writes)) return false;
  if (pays) startRoutine(coinsPopUpAfter(kCoinsDelay, coins, kind));
  return pays;
}

eng::Routine AdManager::coinsPopUpAfter(float wait, int coins, RewardDescType kind) {
  co_await eng::WaitSeconds{wait};
  // Only displays the amount; the balance was already saved by PayOnce.
  CallbacksController::OpenCoinsPopUp(coins, kind);
}

// ---------------------------------------------------------------- offers

bool AdManager::CheckAndDisplayPopUp(int level) {
  const bool online = isWifi_OR_Data_Availble();
  auto listed = [level](const std::vector<int>& levels) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
  };
  eng::SettingsStore& store = eng::Store::current();
  // Rating is tested first, so a level in both lists offers rating until IsRated is no longer
  // "false", and sharing after that. Offline, neither is offered.
  if (online && listed(RatingPopInLevels) && store.getString("IsRated", "false") == "false") {
    // Returns true as soon as the pop-up is scheduled; it opens after PopUpDelayTime, through the
    // registered name.
    invoke("ShowRatePopUp", PopUpDelayTime);
    return true;
  }
  if (online && listed(SharingPopInLevels) && store.getString("IsFBShared", "false") == "false") {
    invoke("ShowSharePopUp", PopUpDelayTime);
    return true;
  }
  return false;
}

void AdManager::ShowRatePopUp() {
  if (RatePage* page = RatePage::instance.get()) page->Open();
  else skipped("RatePage", "ShowRatePopUp");
}

void AdManager::ShowSharePopUp() {
  if (SharePage* page = SharePage::instance.get()) page->Open();
  else skipped("SharePage", "ShowSharePopUp");
}

// ---------------------------------------------------------------- sharing and following

void AdManager::FacebookShare(int rewardCoins) {
  callPlatform(world(), "FBShare", {ShareUrl});
  // A share pays once per installation; a share without coins (the share pop-up pays its
  // own, the suit page pays with the suit) leaves the key to its caller.
  if (rewardCoins > 0) PayOnce("IsFBShared", rewardCoins, RewardDescType::Sharing);
}

void AdManager::ShareIT() {
  callPlatform(world(), "shareIt", {std::to_string(static_cast<int>(RewardDescType::Sharing))});
}

void AdManager::follow(const std::string& link, const char* usedKey, int rewardCoins) {
  eng::Log::infof("----- follow ", link);
  eng::Device::openURL(link);
  // Opening the page is what earns the reward. A second visit opens the link again, but the key is
  // already "true" and PayOnce adds nothing.
  PayOnce(usedKey, rewardCoins, RewardDescType::Sharing);
}

void AdManager::FBLike(int rewardCoins) { follow(FacebookPageUrl, "FacebookUsed", rewardCoins); }
void AdManager::YoutubeSubscribe(int rewardCoins) { follow(YoutubeChannelUrl, "YoutubeUsed", rewardCoins); }
void AdManager::TwitterFollow(int rewardCoins) { follow(TwitterAccountUrl, "TwitterUsed", rewardCoins); }
void AdManager::InstagramFollow(int rewardCoins) { follow(InstagramAccountUrl, "InstagramUsed", rewardCoins); }

void AdManager::ShowToast(const std::string& text) {
  if (auto* web = WebViewController::instance.get()) web->ShowToastMsg(text);
  else skipped("WebViewController", "ShowToastMsg \"" + text + "\"");
}
void AdManager::ShowMoreGames() {
  if (auto* web = WebViewController::instance.get()) web->ShowMoreGames();
  else skipped("WebViewController", "ShowMoreGames");
}
void AdManager::ShowLCMoreGames() {
  if (LCMoreGames::instance) LCMoreGames::instance->Open();
  else skipped("LCMoreGames", "ShowLCMoreGames");
}
void AdManager::HideLCMoreGames() {
  if (LCMoreGames::instance) LCMoreGames::instance->Close();
  else skipped("LCMoreGames", "HideLCMoreGames");
}
void AdManager::ShowSocialBtns() {
  if (SocialBtnsController::instance) SocialBtnsController::instance->Open();
  else skipped("social panel", "ShowSocialBtns");
}
void AdManager::HideSocialBtns() {
  if (SocialBtnsController::instance) SocialBtnsController::instance->Close();
  else skipped("social panel", "HideSocialBtns");
}

// ---------------------------------------------------------------- play services

void AdManager::UnlockAchievements(int level) {
  // Returning the void call ends the method here, so the skipped line is logged only when there is
  // no controller.
  if (PlayServicesController* play = playServices()) return play->Check_UnlockAchievement(level);
  skipped("PlayServicesController", "Check_UnlockAchievement " + std::to_string(level));
}

void AdManager::SubmitScore(int score) {
  if (PlayServicesController* play = playServices()) return play->SubmitScoreToLB(score);
  skipped("PlayServicesController", "SubmitScoreToLB " + std::to_string(score));
}

void AdManager::ShowLeaderBoards() {
  if (PlayServicesController* play = playServices()) return play->ShowLeaderBoards();
  skipped("PlayServicesController", "ShowLeaderBoards");
}

void AdManager::ShowAchievements() {
  if (PlayServicesController* play = playServices()) return play->ShowAchievements();
  skipped("PlayServicesController", "ShowAchievements");
}

// ---------------------------------------------------------------- device and scenes

bool AdManager::isWifi_OR_Data_Availble() const {
  // Any kind of connection counts. This reads the device's reported state and does not contact a
  // server.
  return eng::Device::internetReachability() != eng::NetworkReachability::None;
}

void AdManager::GoToPush() { world().loadScene("PushController"); }

void AdManager::LoadFirstScene() {
  eng::Log::info("------- LoadFirstScene");
  // Off while the gift may be on screen; it goes on again below once the menu is about to open.
  if (Loading) Loading->setActive(false);
  eng::SettingsStore& store = eng::Store::current();
  // Only a key known to be absent means a first launch: a store that cannot be read now gives
  // no second gift (and this would ask again for ever).
  if (store.readString("IsGotWelcomeGift").state == eng::ReadState::Absent) {
    eng::Log::info("------Give welcome gift");
    // Must be written before the gift opens or this method calls itself: the next pass then finds
    // the key present and goes on to the menu instead of giving the gift again.
    store.setString("IsGotWelcomeGift", "true");
    // Closing the gift runs this again, which then opens the menu.
    if (WelcomeGiftPage* gift = WelcomeGiftPage::instance.get()) return gift->Open();
    skipped("WelcomeGiftPage", "welcome gift");
    LoadFirstScene();
    return;
  }
  // Nothing to do if this object has opened the menu already or another requester has claimed it.
  if (IsMenuLoaded || MenuSceneRequest::claimed()) return;
  eng::Log::info("------OpenMenuScene");
  if (Loading) Loading->setActive(true);
  // With the house advert's image at hand the menu opens without a wait. Otherwise
  // kMenuFallbackWait gives the image time to arrive, and the menu opens after it in either case.
  OpenMenuScene(menuAdImg ? 0 : kMenuFallbackWait, false);
}

void AdManager::OpenMenuScene(float wait, bool isFromXml) { startRoutine(openMenuSceneAfter(wait, isFromXml)); }

eng::Routine AdManager::openMenuSceneAfter(float wait, bool isFromXml) {
  if (wait > 0) co_await eng::WaitSeconds{wait};
  // The first request of the run wins; any later one, of this object or of the start
  // script, is a no-op.
  if (IsMenuLoaded) co_return;
  // Closing the gift asks again.
  if (const WelcomeGiftPage* gift = WelcomeGiftPage::instance.get(); gift && gift->showing()) co_return;
  // Set even if the claim below fails: the menu is then being opened by another requester, and
  // this object should stop asking.
  IsMenuLoaded = true;
  if (!MenuSceneRequest::claim()) co_return;
  eng::Log::infof("-------- CallToOpenMenuScene IsFromXml=", boolText(isFromXml));
  world().loadScene(kMenuSceneIndex, eng::LoadMode::Single, true);
}

void AdManager::OnSceneLoaded(int sceneIndex, eng::LoadMode mode) {
  eng::Log::infof("----- OnSceneLoaded mode=", loadModeName(mode));
  // Other scenes are ignored, so the loading display and the house advert react to the menu alone.
  if (sceneIndex != kMenuSceneIndex) return;
  if (Loading) Loading->setActive(false);
  // The house advert needs its slot on and its image present, and opens once for this object:
  // IsMenuAdOpened keeps it from returning each time the player comes back to the menu.
  if (!pageSlotOn(0) || !menuAdImg || IsMenuAdOpened) return;
  MenuAdPage* page = MenuAdPage::instance.get();
  if (!page) return skipped("MenuAdPage", "house advert");
  page->Open();
  // Set only after the page was found and opened, so a menu load without the page leaves the
  // advert for a later one.
  IsMenuAdOpened = true;
}

WS_REGISTER(AdManager) {
  // The names ShowAd, RequestAdWithDelay, ShowRatePopUp and ShowSharePopUp are also the strings
  // given to invoke and cancelInvoke above, so a rename has to be made in both places.
  t.field("Loading", &AdManager::Loading)
      .field("Game_Category", &AdManager::Game_Category)
      .field("menuAdDelay", &AdManager::menuAdDelay)
      .field("ShareUrl", &AdManager::ShareUrl)
      .field("PopUpDelayTime", &AdManager::PopUpDelayTime)
      .field("WelcomeGiftReward", &AdManager::WelcomeGiftReward)
      .field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo)
      .field("AdDelay", &AdManager::AdDelay)
      .field("LcAdDelay", &AdManager::LcAdDelay)
      .field("LfAdDelay", &AdManager::LfAdDelay)
      .field("PreLfAdDelay", &AdManager::PreLfAdDelay)
      .field("LsAdDelay", &AdManager::LsAdDelay)
      .field("RateCoins", &AdManager::RateCoins)
      .field("ShareCoins", &AdManager::ShareCoins)
      .field("RotationAdsList", &AdManager::RotationAdsList)
      .field("RotationVideoAdsList", &AdManager::RotationVideoAdsList)
      .field("FacebookPageUrl", &AdManager::FacebookPageUrl)
      .field("YoutubeChannelUrl", &AdManager::YoutubeChannelUrl)
      .field("TwitterAccountUrl", &AdManager::TwitterAccountUrl)
      .field("InstagramAccountUrl", &AdManager::InstagramAccountUrl)
      .op("RequestAd", &AdManager::RequestAd)
      .op("RequestAdWithDelay", &AdManager::RequestAdWithDelay)
      .op("ShowAd", &AdManager::ShowAd)
      .op("SetInitialAdIndex", &AdManager::SetInitialAdIndex)
      .op("RequestRewardVideo", &AdManager::RequestRewardVideo)
      .op("ShowRatePopUp", &AdManager::ShowRatePopUp)
      .op("ShowSharePopUp", &AdManager::ShowSharePopUp)
      .op("FacebookShare", &AdManager::FacebookShare)
      .op("ShareIT", &AdManager::ShareIT)
      .op("FBLike", &AdManager::FBLike)
      .op("YoutubeSubscribe", &AdManager::YoutubeSubscribe)
      .op("TwitterFollow", &AdManager::TwitterFollow)
      .op("InstagramFollow", &AdManager::InstagramFollow)
      .op("ShowToast", &AdManager::ShowToast)
      .op("ShowMoreGames", &AdManager::ShowMoreGames)
      .op("ShowLCMoreGames", &AdManager::ShowLCMoreGames)
      .op("HideLCMoreGames", &AdManager::HideLCMoreGames)
      .op("ShowSocialBtns", &AdManager::ShowSocialBtns)
      .op("HideSocialBtns", &AdManager::HideSocialBtns)
      .op("ShowLeaderBoards", &AdManager::ShowLeaderBoards)
      .op("ShowAchievements", &AdManager::ShowAchievements)
      .op("UnlockAchievements", &AdManager::UnlockAchievements)
      .op("SubmitScore", &AdManager::SubmitScore)
      .op("GoToPush", &AdManager::GoToPush)
      .op("LoadFirstScene", &AdManager::LoadFirstScene);
}

}  // namespace game
