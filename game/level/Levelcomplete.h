#pragma once
// The level-complete panel: stars by the time left, coins paid, the near misses flown, the next
// level opened.
//
// Contract names (scene files, stored data): class `Levelcomplete`; fields `_Assigntime`,
// `_Assingscore`, `_TotalStars`, `starcount`, `_UIcontrol`, `_Rateset`, `preLCScoreDoublePopup`,
// `doubleCoinsTxt`, `timee`; operations `Levelcompleteup`, `Nextbtnclicked`, `Gohomenowfunc`,
// `Showratepopup`, `showPreLCScoreDouble`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class UIcontrol;

class Levelcomplete : public eng::Component {
  WS_COMPONENT(Levelcomplete)
 public:
  eng::Ref<eng::Text> _Assigntime;
  eng::Ref<eng::Text> _Assingscore;
  std::vector<eng::Ref<eng::GameObject>> _TotalStars;
  int starcount = 1;
  eng::Ref<UIcontrol> _UIcontrol;
  eng::Ref<eng::GameObject> _Rateset;
  eng::Ref<eng::GameObject> preLCScoreDoublePopup;
  eng::Ref<eng::Text> doubleCoinsTxt;
  eng::Ref<eng::Text> timee;
  eng::Ref<eng::Text> nearMissValue;  // the attempt's near misses

  // Stars for time limit T and counted time F (both seconds).
  static int Starsfor(float T, float F);
  // "mm:ss" of whole minutes and whole seconds of F.
  static std::string Formattime(float F);

  void Levelcompleteup();
  void Nextbtnclicked();
  void Gohomenowfunc();
  void Showratepopup();
  void showPreLCScoreDouble();
  // The pop-up's way back to the panel: without it the pop-up covers the panel's buttons.
  void hidePreLCScoreDouble();

  void onEnable() override;

 private:
  // The next level, the coins and the level's record, in one commit.
  void Bookrun();
  bool booked_ = false;  // this attempt's coins and unlock are paid
};

}  // namespace game
