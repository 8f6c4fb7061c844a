#pragma once
// The menu's 3D backdrop: the camera's approach along the path of this object's children, the
// camera always looking at Lookobj, the sky turning, and the menu character moving between its
// resting place and the suit stand.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {
class Animator;
}

namespace game {

class Menucamfollow : public eng::Component {
  WS_COMPONENT(Menucamfollow)
 public:
  static constexpr float kSkyDegreesPerSecond = 2;

  static eng::Ref<Menucamfollow> Obj;

  eng::Ref<eng::GameObject> Camobj;
  eng::Ref<eng::GameObject> Lookobj;
  eng::Ref<eng::GameObject> _playerpos;
  eng::Ref<eng::GameObject> _Upgradepos;
  std::vector<eng::Vec3> Path;
  eng::Ref<eng::Animator> _charanim;

  void Moveupgradepos();
  void Movenormalpos();
  void Flynow();

  void onCreate() override;
  void onStart() override;
  void onLateFrame() override;
  void onDestroy() override;

 private:
  void Movecharacter(const eng::Ref<eng::GameObject>& to);
  // Read at creation, before any start: the menu page clears the flag when it starts, and the
  // shorter approach after a completed level must not depend on which of the two starts first.
  bool backFromLevel_ = false;
};

}  // namespace game
