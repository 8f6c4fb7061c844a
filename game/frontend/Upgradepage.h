#pragma once
// The suit page: one suit at a time, as a picture and on the menu character (wing pieces and
// the four shared suit materials), with its price and a buy button or a play button. Owned
// suits are saved as a string of '0' and '1' characters, one per suit.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/frontend/SlidingPage.h"

namespace eng {
class Animator;
class Image;
class Text;
struct SceneLoadOp;
}  // namespace eng

namespace game {

class Soundmanager;

class Upgradepage : public eng::Component {
  WS_COMPONENT(Upgradepage)
 public:
  static constexpr float kShareDelay = 3;

  static eng::Ref<Upgradepage> Obj;

  eng::Ref<eng::Image> _Upgradecharimg;
  std::vector<eng::AssetPath> Totalupgradeimgs;  // its length is the number of suits
  std::vector<int> Totalcosttexts;
  eng::Ref<eng::Text> _costtext;
  eng::Ref<eng::Text> _Availablecosttext;
  int _count = 0;
  eng::Ref<eng::GameObject> _Levelobj;
  eng::Ref<eng::GameObject> Playbtn;
  eng::Ref<eng::GameObject> Buybtn;
  eng::Ref<eng::GameObject> _Loadingset;
  eng::Ref<eng::GameObject> _Costbar;
  std::vector<eng::Ref<eng::GameObject>> _wingobjs;
  eng::Ref<eng::Animator> _Charanim;
  eng::Vec3 Initialpos{0};
  eng::Ref<Soundmanager> _Soundmanager;
  // Shared library materials by name: two body parts, bag, helmet.
  std::string Body1, Body2, Bagmat, Helmetmat;
  std::vector<eng::AssetPath> Bagtextures, Charactertexture1, Chartexture2, Helmettextures;
  int Unlockedcharnumber = 0;
  int tryfreePlayerNumber = 0;
  eng::Ref<eng::GameObject> tryFreeButton;  // always hidden: trying a suit has no action yet

  int Suitcount() const { return static_cast<int>(Totalupgradeimgs.size()); }
  int Price(int index) const;

  void Upgradeopen();
  void Upgradeclose();
  void showlevlselectionpage();
  void Prevclick();
  void Nextclick();
  void Puchasecharnow();
  void Fbshare();
  void Gogolevelnow(int tryFree);
  void Checkcharnow();
  void Disablewings(bool status);
  int Getindexvalue(int index) const;
  void Unlockcharnow(int Numebertounlock);
  void Showavailabletext();
  void Unlockcharacterforshare();
  void watchvideonow();
  void TryFreeClick();
  void Disableit();

  // The scene load the play button asked for last (empty before any); a failed one puts the
  // loading screen away again.
  const std::shared_ptr<eng::SceneLoadOp>& Levelload() const { return levelLoad_; }

  const SlidingPage& slider() const { return slide_; }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  // A saved suit string padded with '0' to the number of suits and past `index` (an older or
  // edited store may hold a shorter one).
  std::string Paddedsuits(std::string s, int index) const;
  void Settextures();
  void Clicksound();
  void Keyboard();
  std::shared_ptr<eng::SceneLoadOp> levelLoad_;
  SlidingPage slide_{*this, SlidingPage::Axis::X, eng::Ease::InBack};
};

}  // namespace game
