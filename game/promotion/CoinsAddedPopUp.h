#pragma once
// Thanks the player for a coin reward, says how many coins it was, and offers one more video
// for extra coins. Its close button grows in only after the panel has settled.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/promotion/RewardDescType.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

class CoinsAddedPopUp : public eng::Component {
  WS_COMPONENT(CoinsAddedPopUp)
 public:
  static eng::Ref<CoinsAddedPopUp> instance;
  eng::Ref<eng::GameObject> PopUp;  // the panel that drops in
  eng::Ref<eng::GameObject> CloseBtn;
  eng::Ref<eng::Text> Desc;         // the thank-you line
  eng::Ref<eng::Text> RewardDesc;   // the amount line

  // The thank-you line of a kind; null when the kind leaves the line as it is.
  static const char* thankYouLine(RewardDescType kind);

  void Open(int coins, RewardDescType kind);
  void Close();
  void WatchVideoClick();

  void onCreate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void onExtraVideo(bool rewarded);
  bool awayForVideo_ = false;  // hidden while its extra video plays
};

}  // namespace game
