#pragma once
// The social follow panel: one not-yet-followed service at a time, rotating through
// Facebook, YouTube, Twitter and Instagram between openings ("ScocialBtnType" holds the next
// one to offer), none once all four were followed. Each opening chooses once, and each
// follow click once more. It sits hidden on the start scene's persistent promotion canvas
// and opens over whatever page asked for it, its panel dropping in as the pop-ups' do; while
// it shows it has the pages' keys, and the back key closes it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class SocialBtnsController : public eng::Component {
  WS_COMPONENT(SocialBtnsController)
 public:
  static constexpr int kServices = 4;  // 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram
  static constexpr const char* kNextServiceKey = "ScocialBtnType";
  // The follow keys by service number ("true" once followed).
  static constexpr std::array<const char*, kServices> kUsedKeys{"FacebookUsed", "YoutubeUsed", "TwitterUsed",
                                                               "InstagramUsed"};

  eng::Ref<eng::GameObject> PopUp;  // the panel that drops in when the panel opens
  eng::Ref<eng::Button> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
  eng::Ref<eng::Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
  int FBRewardCoins = 100, YoutubeRewardCoins = 100, TwitterRewardCoins = 100, InstagramRewardCoins = 100;
  static eng::Ref<SocialBtnsController> instance;
  int BtnType = 0;  // next service to offer
  bool IsFoundPossibility = false;  // a button is showing

  void Open();
  void Close();
  void GetBtnDisplay();
  void FacebookBtnClick();
  void YoutubeBtnClick();
  void TwitterBtnClick();
  void InstagramBtnClick();

  void onCreate() override;
  void onEnable() override;
  void onFrame() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  eng::Button* button(int service) const;
  void showButton(int service, bool shown) const;
  static bool used(int service);

  bool opening_ = false;  // Open is showing the panel: its enable hook must not choose again
  int openedFrame_ = -1;  // the back press that opened it is not the one that closes it
};

}  // namespace game
