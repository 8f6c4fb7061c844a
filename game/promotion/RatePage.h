#pragma once
// The rate pop-up: a row of stars. Four stars or more offer the store page (and the rating
// coins); fewer offer a thank-you only, so a low rating never leads to the store. Either
// answer saves "IsRated", after which the offer never returns.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

class RatePage : public eng::Component {
  WS_COMPONENT(RatePage)
 public:
  static constexpr int kStoreStars = 4;  // the least rating that offers the store page
  static eng::Ref<RatePage> instance;
  eng::Ref<eng::GameObject> PopUp;
  std::vector<eng::Ref<eng::GameObject>> FillStars;  // star highlights, first star first
  eng::Ref<eng::GameObject> RateBtn;
  eng::Ref<eng::GameObject> ThankYouBtn;
  eng::Ref<eng::Text> Desc;
  static eng::Event<> RateSuccessCallBack;  // the player rated or thanked

  void Open();
  void StarClick(int stars);  // 1 up to the number of stars
  void RateClick();
  void ThankYouClick();
  void Close();

  void onCreate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void showButtons(bool rate, bool thankYou);
};

}  // namespace game
