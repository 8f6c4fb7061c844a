#pragma once
// The developer test page of the ad adapter: each button logs its name and calls one
// operation of AdsDisplayCheck, the page's own adapter with no fallbacks. Reached only with
// the launch flag, never in normal play.
#include "engine/core/Component.h"

namespace game {

class AdsCheckSamplePage : public eng::Component {
  WS_COMPONENT(AdsCheckSamplePage)
 public:
  static constexpr const char* kScene = "AdsCheckSample";
  static constexpr const char* kBackScene = "MenuSample";
  static constexpr const char* kPushScene = "PushController";

  void AdmobInterstitalLoad();
  void AdmobInterstitialShow();
  void AdmobRewardedlLoad();
  void AdmobRewardedShow();
  void UnityInterstitalShow();
  void UnityRewardedShow();
  void IronSourceInterstitalLoad();
  void IronSourceInterstitialShow();
  void IronSourceRewardedShow();
  void IronSourceValidate();
  void BackClick();
  void GoToPush();

  void onStart() override;
};

}  // namespace game
