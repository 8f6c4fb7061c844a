#pragma once
// The hub of the promotion services: the settings the remote configuration fills, the page
// actions that load and show interstitials under a pacing clock, the two rotations over the
// ad networks, rewarded videos and their results, the rate and share offers, the follow and
// share buttons, and the start-up flow from the start scene to the menu. One lives on a
// persistent root of the start scene; pages reach it through `instance` and skip their call
// while there is none (a run started straight into a scene or a level).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/render/PixelImage.h"
#include "game/promotion/GameCategory.h"
#include "game/promotion/PageType.h"
#include "game/promotion/RewardDescType.h"
#include "game/promotion/RewardType.h"

namespace game {

using RewardVideoCallback = std::function<void(bool rewarded)>;
using AdImage = std::shared_ptr<const eng::PixelImage>;  // a downloaded picture, pivot lower left

class AdManager : public eng::Component {
  WS_COMPONENT(AdManager)
 public:
  static constexpr int kPageSlots = 6;           // AdInPages: Menu, LvlSelection, Upgrade, LC, PreLF, LF
  static constexpr float kMenuFallbackWait = 8;  // seconds: the menu opens without the house advert
  static constexpr float kRequestWaitShare = 0.5f;  // a held-back load retries after this share of the wait
  static constexpr float kCoinsDelay = 2;        // seconds from a share or follow to its coins
  static constexpr int kMenuSceneIndex = 1;      // build position of the menu scene
  static const std::string kConfigFolder;        // "ads2018/": both configuration files live there
  static const std::string kCommonFile;          // "allcomman.xml"
  // The shipped configuration under content/ unless a deployment names an https base
  // address (ending in "/"); read at creation.
  static std::string ConfigBaseAddress;

  eng::Ref<eng::GameObject> Loading;  // loading overlay during start-up
  GameCategory Game_Category = GameCategory::Simulation;
  float menuAdDelay = 1;  // seconds before the house advert pop-up
  std::string AllCommonUrl;
  std::vector<int> RatingPopInLevels;
  std::vector<int> SharingPopInLevels;
  std::string ShareUrl;  // empty: the game's store page, set at creation
  bool IsMenuAdOpened = false;
  float PopUpDelayTime = 1;  // seconds before the rate or share pop-up
  int SessionCount = 0;      // earlier starts of the game
  int AdIndexAtRAdsList = -1;
  int AdIndexAtVideoRAdsList = -1;
  int WelcomeGiftReward = 500;          // coins
  int RewardToWatchAnotherVideo = 100;  // coins
  std::string RateDesc;   // empty keeps the pop-up's own text
  std::string ShareDesc;
  std::array<int, kPageSlots> AdInPages{1, 0, 0, 4, 0, 6};  // slot k is on when it holds k + 1
  std::vector<int> RotationAdsList{1, 2, 3};       // network codes: 0 none, 1..3
  std::vector<int> RotationVideoAdsList{1, 2, 3};
  int AdDelay = 90;        // seconds: least time between two interstitial attempts
  float LcAdDelay = 1;     // seconds before the interstitial on level complete
  float LfAdDelay = 1;     // ... on level fail
  float PreLfAdDelay = 1;  // ... on the resume offer
  float LsAdDelay = 1;     // ... on level selection and the suit page
  int RateCoins = 100;
  int ShareCoins = 100;
  int VideoRewardCoins = 0;
  RewardType VideoRewardType = RewardType::WelcomeGift;
  float LastAdShownTime = -static_cast<float>(AdDelay);  // game-clock seconds of the last attempt
  AdImage menuAdImg;            // the house advert; null until it arrived
  std::string MenuAdImgLink;
  std::string MenuAdLinkTo;
  std::string MgLink;
  std::string ExitLink;
  bool IsMenuLoaded = false;  // the menu scene was requested in this run
  std::string MenuAdUrl;
  std::vector<AdImage> MgImgList;  // a slot stays null while its picture is missing
  std::vector<std::string> MgImgLinkList;
  std::vector<std::string> MgLinkToList;
  static eng::Ref<AdManager> instance;
  eng::OwnedCallback<bool> RewardSuccessEvent;  // the pending video's caller; dropped with its owner
  bool isPopUpOpened = false;
  int RotationAdCheckCount = 0;
  int RotationVideoAdCheckCount = 0;

  // The maker's pages (settings).
  std::string FacebookPageUrl = kFacebookPageUrl;
  std::string YoutubeChannelUrl = kYoutubeChannelUrl;
  std::string TwitterAccountUrl = kTwitterAccountUrl;
  std::string InstagramAccountUrl = kInstagramAccountUrl;

  // --- page actions and pacing
  void RunActions(PageType page, int level, int score);
  void RequestAd();
  void RequestAdWithDelay();
  void ShowAd();
  void SetInitialAdIndex();
  void setNextInterstitialAdIndex();
  void setNextVideoAdIndex();
  // The common file brought a new AdDelay: the first interstitial of the run is not held
  // back, unless one was already attempted (that attempt's pacing stands).
  void resetPacingForRemoteDelay();
  bool adAttemptedThisRun() const { return adAttempted_; }

  // --- rewarded videos
  void RequestRewardVideo();
  void ShowRewardVideo(int coins, RewardType type);
  // The result comes back to `callback` once, on a later frame, unless `owner` is destroyed
  // first. A request that can show nothing answers false.
  void ShowRewardVideoWithCallback(const eng::Object& owner, RewardVideoCallback callback);
  // The same for a caller that outlives every video (held until a new request replaces it).
  void ShowRewardVideoWithCallback(RewardVideoCallback callback);
  // Reported by the ad network adapter once per finished video.
  void VideoWatchedSuccessfully(bool isRewarded);
  void AddCoinsWithDelay(float wait, int coins, RewardDescType kind);
  // A one-time reward: while `key` does not read "true", saves it as "true" together with the
  // coins (when more than 0) in one commit, and opens the coins-added pop-up kCoinsDelay s
  // later. True when coins were paid.
  bool PayOnce(const std::string& key, int coins, RewardDescType kind);

  // --- offers, sharing, following
  bool CheckAndDisplayPopUp(int level);
  void ShowRatePopUp();
  void ShowSharePopUp();
  void FacebookShare(int rewardCoins);
  void ShareIT();
  void FBLike(int rewardCoins);
  void YoutubeSubscribe(int rewardCoins);
  void TwitterFollow(int rewardCoins);
  void InstagramFollow(int rewardCoins);
  void ShowToast(const std::string& text);
  void ShowMoreGames();
  void ShowLCMoreGames();
  void HideLCMoreGames();
  void ShowSocialBtns();
  void HideSocialBtns();

  // --- play services
  void UnlockAchievements(int level);
  void SubmitScore(int score);
  void ShowLeaderBoards();
  void ShowAchievements();

  // --- device and scenes
  bool isWifi_OR_Data_Availble() const;
  void GoToPush();
  void LoadFirstScene();
  // Waits `wait` seconds, then opens the menu scene unless it was requested already.
  void OpenMenuScene(float wait, bool isFromXml);
  void OnSceneLoaded(int sceneIndex, eng::LoadMode mode);

  bool pageSlotOn(int slot) const;

  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  static const char* const kStorePageUrl;
  static const char* const kFacebookPageUrl;
  static const char* const kYoutubeChannelUrl;
  static const char* const kTwitterAccountUrl;
  static const char* const kInstagramAccountUrl;

  std::string configBase() const;
  float gameClock() const;  // scaled game seconds
  // A rotation list may have changed since the indexes were set (a remote file, a partial
  // read): search again, and bring an index that left its list back into it.
  bool checkRotationLists();  // true when it searched both again
  void checkAdRotation();
  void checkVideoRotation();
  void checkRotation(const std::vector<int>& list, int& index, int& checkCount, const char* which);
  void showInterstitialAt(int network);
  // Asks the adapter for the video the rotation names; true when a show began.
  bool showRewardVideoAtIndex();
  bool videoShowing() const;
  void answerLater(eng::OwnedCallback<bool> callback);
  eng::Routine answerNextFrame(eng::OwnedCallback<bool> callback);
  eng::Routine openMenuSceneAfter(float wait, bool isFromXml);
  eng::Routine addCoinsAfter(float wait, int coins, RewardDescType kind);
  eng::Routine coinsPopUpAfter(float wait, int coins, RewardDescType kind);
  void follow(const std::string& link, const char* usedKey, int rewardCoins);

  std::vector<int> initialisedAds_;    // the rotation lists the indexes were last searched on
  std::vector<int> initialisedVideos_;
  bool adAttempted_ = false;          // an interstitial attempt passed the pacing in this run
  bool rewardCallbackSet_ = false;    // RewardSuccessEvent was set, even if its owner is gone
  bool coinRequestPending_ = false;   // a ShowRewardVideo waits for its result
  int sceneLoadedSubscription_ = 0;
};

}  // namespace game
