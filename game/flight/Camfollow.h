#pragma once
// The level camera: a 4 s intro along marker points looking at the flyer's head, then the
// chase view (1) or first-person view (2), with ground, stunt and crash views.
//
// Contract names (scene files, stored data): class `Camfollow`; fields `Playerobj`, `Introcamset`,
// `Playercamobj`, `Headpos`, `_wing`, `rot`, `Newdir`, `Isintro`, `Isfollow`, `Campos`,
// `Camviewvalue`, `Playercamzval`, `val`, `Newval`, `Introseconds`; operations `Showaireffect`,
// `Makestuntnow`, `Getnow`, `Camviewone`, `Camviewsecond`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {
class Camera;
}

namespace game {

class wing;

class Camfollow : public eng::Component {
  WS_COMPONENT(Camfollow)
 public:
  eng::Ref<eng::GameObject> Playerobj;
  eng::Ref<eng::GameObject> Introcamset;
  eng::Ref<eng::GameObject> Playercamobj;
  eng::Ref<eng::GameObject> Headpos;
  eng::Ref<wing> _wing;
  eng::Vec3 rot{0};
  eng::Vec3 Newdir{0};
  bool Isintro = false;
  bool Isfollow = false;
  std::vector<eng::Vec3> Campos;
  int Camviewvalue = 1;  // 1 chase, 2 first person
  float Playercamzval = 7;
  float val = 5;       // follow rate of the chase and crash views
  float Newval = 1.5f; // move rate of the stunt view
  float Introseconds = 4;  // length of the intro path

  void Showaireffect(bool status, float speedofemmission);
  void Makestuntnow();
  void Getnow();
  void Camviewone();
  void Camviewsecond();
  // The camera component on this object (near clip plane), if any.
  eng::Camera* cameraComponent() const;
  void setNearClip(float metres);

  void onStart() override;
  void onPhysicsStep() override;
  void onLateFrame() override;

 private:
  void stuntView(wing& w);
  bool stuntview_ = false;  // the stunt view ran in the last frame
  eng::Vec3 stuntrel_{0};   // the camera's place seen from the flyer while the stunt view runs
};

}  // namespace game
