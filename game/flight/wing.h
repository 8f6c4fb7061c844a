#pragma once
// The flyer: a figure in a wing suit that jumps off, glides and dives under physics, fires a
// booster, performs stunts, opens a parachute, lands, crashes into a rag-doll fall and
// continues from a save point.
//
// Contract names (scene files, stored data): class `wing`; fields `_charanim`, `Speed`,
// `Assignspeed`, `thisobj`, `_Playeranim`, `Headpospobj`, `_Vertical`, `_Horizontal`, `Addrot`,
// `Boostervalue`, `_UIcontrolobj`, `_virtualjoystick`, `Flycount`, `Isground`, `Isjoystickcontrol`,
// `Parentobj`, `Initialroty`, `Isstartnow`, `Isstop`, `Isstuntnow`, `Isbooster`, `_Directionobj`,
// `_wingobjs`, `_camobj`, `_lookobj`, `_camobjnormalobj`, `_pelvisobj`, `_Parachuteobj`,
// `_parachutecampos`, `_fpscamview`, `Checkcrashobjs`, `Stuntcamposobjs`, `Ragdolls`, `_camfollow`,
// `_Stuntcampos`, `Boosterincrementvalue`, `Boostertime`, `Stunticontimevalue`, `Stunticontime`,
// `Iscontinuenow`, `_Ingamsoundmanger`, `Iscrashed`, `diff`, `val`; class-wide `_camdownvalue`,
// `obj`; operations `Makeidlenow`, `Makecamstable`, `Move`, `Checkanimations`, `Applyforce`,
// `Setdirectionobj`, `Resetall`, `Disablewings`, `Scalewings`, `Groundposition`, `Flyposition`,
// `Enableboosternow`, `Makeboosterfalse`, `Stuntnow`, `Finishedstunt`, `Enableparachutenow`,
// `Disableparachute`, `Jump`, `Enablerigidbody`, `Crashnow`, `Ragdollstatus`, `Disablecrashobjs`,
// `Enablecrashobjs`, `Savepointreset`, `Startnow`, `Makecontinuenow`; animation parameters "Jump",
// "Fly", "Leftlean", "Rightlean", "Uplean", "Downlean", "Boostnow", "Continue", "Stunt1".."Stunt4",
// "Parachute".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/flight/FlightTuning.h"

namespace eng {
class Animator;
class Rigidbody;
}  // namespace eng

namespace game {

class UIcontrol;
class Virtualjoystick;
class Camfollow;
class Ingamesoundmanger;

class wing : public eng::Component {
  WS_COMPONENT(wing)
 public:
  eng::Ref<eng::Animator> _charanim;
  float Speed = FlightTuning::kCruiseSpeed;  // speed value (FlightTuning)
  float Assignspeed = 0;
  eng::Ref<eng::Rigidbody> thisobj;
  eng::Ref<eng::GameObject> _Playeranim;
  eng::Ref<eng::GameObject> Headpospobj;
  float _Vertical = 0, _Horizontal = 0;
  eng::Vec3 Addrot{0};
  float Boostervalue = 1;
  eng::Ref<UIcontrol> _UIcontrolobj;
  eng::Ref<Virtualjoystick> _virtualjoystick;
  int Flycount = 1;  // 1 wing suit, 0 parachute
  bool Isground = false;
  bool Isjoystickcontrol = true;
  eng::Ref<eng::GameObject> Parentobj;
  float Initialroty = 0;
  bool Isstartnow = false;
  bool Isstop = false;
  bool Isstuntnow = false;
  bool Isbooster = false;
  eng::Ref<eng::GameObject> _Directionobj;
  std::vector<eng::Ref<eng::GameObject>> _wingobjs;
  eng::Ref<eng::GameObject> _camobj;
  eng::Ref<eng::GameObject> _lookobj;
  eng::Ref<eng::GameObject> _camobjnormalobj;
  eng::Ref<eng::GameObject> _pelvisobj;
  eng::Ref<eng::GameObject> _Parachuteobj;
  eng::Ref<eng::GameObject> _parachutecampos;
  eng::Ref<eng::GameObject> _fpscamview;
  std::vector<eng::Ref<eng::GameObject>> Checkcrashobjs;
  std::vector<eng::Ref<eng::GameObject>> Stuntcamposobjs;
  std::vector<eng::Ref<eng::Rigidbody>> Ragdolls;
  eng::Ref<Camfollow> _camfollow;
  // Camera point of the running stunt, held as an offset from the flyer's position: the body
  // keeps its flight speed through the stunt and the camera travels with it.
  eng::Vec3 _Stuntcampos{0};
  static constexpr float kStartcamdownvalue = 1.5f;  // the camera turn rate a run begins with
  static float _camdownvalue;
  float Boosterincrementvalue = 0;  // 0..100
  float Boostertime = 0;            // 0..1
  float Stunticontimevalue = 3;     // seconds
  float Stunticontime = 0;          // seconds
  static eng::Ref<wing> obj;
  bool Iscontinuenow = false;
  eng::Ref<Ingamesoundmanger> _Ingamsoundmanger;
  bool Iscrashed = false;
  float diff = 0.15f;
  float val = 15;  // dive angle, degrees, 10..90

  // Flight model.
  void Makeidlenow();
  void Makecamstable();
  void Move();
  void Checkanimations();
  void Applyforce(float dir);
  void Setdirectionobj(float value);
  void Resetall();
  void Disablewings(bool status);
  void Scalewings(int wingnumber, float scalevalue);
  void Groundposition();
  void Flyposition();

  // Actions.
  void Enableboosternow();
  void Makeboosterfalse();
  void Stuntnow();
  void Finishedstunt();
  void Enableparachutenow();
  void Disableparachute();
  void Jump(float Scaleyvalue);
  void Enablerigidbody();
  void Crashnow();
  void Ragdollstatus(bool status);
  void Disablecrashobjs();
  void Enablecrashobjs();
  void Savepointreset();
  void Startnow();
  void Makecontinuenow();

  // Zeroes the body's velocity and angular velocity.
  void Stopbody();
  // The resume offer's continue: from the last save point, or from the level's start point
  // when none was reached.
  void Resumeattempt();
  // Where the flyer is drawn this frame (between its last two physics steps while smoothed).
  eng::Vec3 drawnPosition() const;

  void onCreate() override;
  void onStart() override;
  void onPhysicsStep() override;
  void onDestroy() override;

 private:
  void raiseFlag(const char* param);
  bool flag(const char* param) const;
  void setFlag(const char* param, bool on);
  void playWind(int n);
  bool flightKeysAllowed() const;
  void resetToPose(const eng::Vec3& pos, const eng::Vec3& rot, const eng::Vec3& campos,
                   const eng::Vec3& camrot);
  void restoreRagdollPose();
  // The worn suit's two wing pieces sit at this list position and the next.
  static int firstWornPiece();
  void showWingPiece(int i, bool on);
  bool handoverbycontinue_ = false;  // the pending Makecamstable was scheduled by a continue
  int parachuteTweens_ = 0;  // id group of the canopy's running tweens
  // Local poses of the rag-doll limbs on the body, taken at start; a continue puts a fallen
  // rag-doll back together with them.
  std::vector<std::pair<eng::Vec3, eng::Quat>> ragdollRest_;
};

}  // namespace game
