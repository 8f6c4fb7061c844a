#pragma once
// The level-selection page: one entry per level under Parentobj, locks above the saved count
// of open levels, a dimming screen behind it and a scroll bar. Picking an open level makes it
// the menu's choice and hands over to the suit page; it never loads a scene itself.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenRecord.h"
#include "game/frontend/SlidingPage.h"

namespace eng {
class Image;
class Scrollbar;
class Text;
}  // namespace eng

namespace game {

class Soundmanager;

class Levelselection : public eng::Component {
  WS_COMPONENT(Levelselection)
 public:
  static constexpr float kDim = 0.4f;
  static constexpr float kScrollLevels = 20;  // the scroll bar's range

  static eng::Ref<Levelselection> Obj;

  eng::Ref<eng::GameObject> _Menuobj;
  eng::Ref<eng::GameObject> Parentobj;
  eng::Ref<eng::GameObject> _Upgradeobj;
  std::vector<eng::Ref<eng::GameObject>> Alllevels;
  std::vector<eng::Ref<eng::GameObject>> Alllocks;
  std::vector<eng::Ref<eng::GameObject>> Allselectbtns;
  std::vector<eng::Ref<eng::Text>> Allleveltexts;
  std::vector<eng::Ref<eng::Image>> Alllevelimgs;
  int Levelsunlocked = 1;
  eng::Vec3 Initialpos{0};
  eng::Ref<eng::Image> Levelscreenobj;
  eng::Ref<Soundmanager> _Soundmanager;
  eng::Ref<eng::Scrollbar> _Scrollbarobj;
  eng::Color Alpha{0, 0, 0, 0};
  // Each entry's child "Record": the level's best stars ("Star 1" to "Star 3") and best time
  // ("Best time"), shown once the level has been completed.
  std::vector<eng::Ref<eng::GameObject>> records;
  eng::Color earnedStarColor{1, 0.824f, 0.29f, 1};
  eng::Color missingStarColor{1, 1, 1, 0.22f};

  void Levelsopen();
  void Levelsclose();
  void Selectnow(int Levelnumber);
  void Showmenupage();
  void Checklevelsnow();
  void Callback(float val);
  void Disableit();

  const SlidingPage& slider() const { return slide_; }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  void Collectentries();
  void showRecord(size_t index);
  // The saved count of open levels; level 1 is open whatever the store says (or cannot say).
  static int Openlevels();
  SlidingPage slide_{*this, SlidingPage::Axis::X, eng::Ease::InBack};
  eng::TweenId fade_ = 0;  // the dimming screen's fade-in
};

}  // namespace game
