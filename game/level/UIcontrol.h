#pragma once
// The controller of one played level: targets, time limit and coins from the per-level tables,
// the countdown, the HUD and its buttons, and the class-wide values of the running level.
//
// Contract names (scene files, stored data): class `UIcontrol`; fields `Controls`, `_wingobj`,
// `Showstunttarget`, `Showcheckpointtarget`, `Assigntargetcheckpoints`, `Assigntargetstuts`,
// `Assigncirclecount`, `Assignstuntcount`, `Assigntimervalues`, `Assignscorevalues`, `Levelnumber`,
// `Boosterfillimg`, `Stuntfillimg`, `Stuntfillset`, `Goggleset`, `Levelcompleteset`,
// `Levelfailset`, `_Pauseset`, `_Controlset`, `_Loadingset`, `_Exitset`, `_watchvideoset`,
// `_Targetboard`, `_Savepointreachedboard`, `_Checkpointparticle`, `_Stuntcircle`, `Level1setobj`,
// `Level2setobj`, `_virtualjoystickobj`, `isTimerFinished`, `Timeseconds`, `roundedRestSeconds`,
// `displaySeconds`, `displayMinutes`, `text`, `targetseconds`, `Stoptimer`, `_Timertext`;
// class-wide `Savepos`, `Saverot`, `Savecampos`, `Savecamrot`, `Targetcirclecount`,
// `Targetstutncount`, `Collectedcirclecount`, `Collectedstuntcount`, `obj`, `Playernumber`,
// `_Scoretoassign`, `_Timervalue`, `_Finishedtime`; operations `Boostnow`, `Parachutenow`,
// `Performstuntnow`, `Changecamview`, `Pausenow`, `Resumenow`, `Pausehomeclicked`, `Exitclosenow`,
// `Exitclicked`, `Gotohome`, `Retrybuttonclicked`, `Resetlevl`, `Showmoregames`,
// `Changesoundtrack`, `Showtagettext`, `EnabledSavepointboard`, `Disablesavepointboard`,
// `EnableTargetboard`, `DisableTargetboardd`, `Disablecontrols`, `Enablecontrols`,
// `Showlevelfailpanel`.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

namespace game {

class wing;
class Virtualjoystick;

class UIcontrol : public eng::Component {
  WS_COMPONENT(UIcontrol)
 public:
  // Class-wide values of the running level; they survive scene loads.
  static eng::Vec3 Savepos;  // zero: no save point reached
  static eng::Vec3 Saverot;
  static eng::Vec3 Savecampos;
  static eng::Vec3 Savecamrot;
  static int Targetcirclecount;
  static int Targetstutncount;
  static int Collectedcirclecount;
  static int Collectedstuntcount;
  static eng::Ref<UIcontrol> obj;
  static constexpr int kStartplayernumber = 4;  // the suit a run wears until one is chosen
  static int Playernumber;  // 1-based suit worn in the level
  static int _Scoretoassign;
  static float _Timervalue;    // seconds
  static float _Finishedtime;  // seconds of counted play
  // Near misses of the running attempt: reset when the level starts, kept over a continue
  // from a save point (like the rings passed before the crash).
  static int nearMissCount;

  std::vector<eng::Ref<eng::GameObject>> Controls;
  eng::Ref<wing> _wingobj;
  eng::Ref<eng::Text> Showstunttarget;
  eng::Ref<eng::Text> Showcheckpointtarget;
  eng::Ref<eng::Text> Assigntargetcheckpoints;
  eng::Ref<eng::Text> Assigntargetstuts;
  std::vector<int> Assigncirclecount;
  std::vector<int> Assignstuntcount;
  std::vector<int> Assigntimervalues;  // whole seconds
  std::vector<int> Assignscorevalues;  // coins
  int Levelnumber = 1;
  eng::Ref<eng::Image> Boosterfillimg;
  eng::Ref<eng::Image> Stuntfillimg;
  eng::Ref<eng::GameObject> Stuntfillset;
  eng::Ref<eng::GameObject> Goggleset;
  eng::Ref<eng::GameObject> Levelcompleteset;
  eng::Ref<eng::GameObject> Levelfailset;
  eng::Ref<eng::GameObject> _Pauseset;
  eng::Ref<eng::GameObject> _Controlset;
  eng::Ref<eng::GameObject> _Loadingset;
  eng::Ref<eng::GameObject> _Exitset;
  eng::Ref<eng::GameObject> _watchvideoset;
  eng::Ref<eng::GameObject> _Targetboard;
  eng::Ref<eng::GameObject> _Savepointreachedboard;
  eng::Ref<eng::GameObject> _Checkpointparticle;
  eng::Ref<eng::GameObject> _Stuntcircle;
  eng::Ref<eng::GameObject> Level1setobj;
  eng::Ref<eng::GameObject> Level2setobj;
  eng::Ref<Virtualjoystick> _virtualjoystickobj;
  bool isTimerFinished = false;
  int Timeseconds = 240;
  int roundedRestSeconds = 0;
  int displaySeconds = 0;
  int displayMinutes = 0;
  std::string text;
  float targetseconds = 240;  // seconds left
  bool Stoptimer = false;
  eng::Ref<eng::Text> _Timertext;
  eng::Ref<eng::GameObject> nearMissFlash;  // the "close!" flash; it hides itself

  // False when the per-level tables have no entry for this level (the level cannot be played).
  bool Tablesvalid = true;
  // One attempt ends once: set when an end panel is scheduled, cleared by a resume.
  bool Endingpending = false;
  // The level's start counts as the first save point (kept apart from Savepos).
  bool Hasstartpoint = false;
  eng::Vec3 Startpos{0}, Startrot{0}, Startcampos{0}, Startcamrot{0};

  // HUD buttons.
  void Boostnow();
  void Parachutenow();
  void Performstuntnow();
  // A stunt ring opens the stunt window: the stunt button with a full gauge and its clock reset.
  void Openstuntwindow();
  // The flyer is in flight with the in-flight controls on the screen.
  bool Flightcontrolsshown() const;
  void Changecamview();
  void Pausenow();
  void Resumenow();
  void Pausehomeclicked();
  void Exitclosenow();
  void Exitclicked();
  void Gotohome();
  void Retrybuttonclicked();
  void Resetlevl();
  void Showmoregames();
  void Changesoundtrack();

  // Called by other parts.
  // The counters read passed/target and stop at the target, which then shows as met.
  void Showtagettext();
  void EnabledSavepointboard();
  void Disablesavepointboard();
  void EnableTargetboard();
  void DisableTargetboardd();
  void Disablecontrols();
  void Enablecontrols();
  void Showlevelfailpanel();
  // Shows the near-miss flash afresh (a second near miss while it shows restarts its time).
  void flashNearMiss();

  // Remembers the flyer's and camera's pose when flight is first handed to the player.
  void Recordstartpoint(const eng::Vec3& pos, const eng::Vec3& rot, const eng::Vec3& campos,
                        const eng::Vec3& camrot);
  // The countdown reached zero in this attempt (also when another ending was already pending).
  bool Timeisup() const { return isTimerFinished || targetseconds <= 0; }
  // Schedules the first crash sensor's level-fail panel unless an ending is already pending.
  void Scheduleending(bool complete);

  // The number in a level scene's name ("Level12_1" gives 12); 0 for other names.
  static int Scenelevelnumber(const std::string& scene);
  bool Tablesfor(int level) const;

  // "{0:00}:{1:00}" of whole minutes and seconds.
  static std::string Formatclock(int minutes, int seconds);

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onFocusPause(bool paused) override;
  void onDestroy() override;

 private:
  void Countdown(float dt);
  void Boostkey();
  // The pause key pauses in flight (when the pause button could be pressed) and resumes.
  void Pausekey();
  // HUD control `index` is on the screen and its button takes presses.
  bool Controlusable(size_t index) const;
  void Timeout();
  // A level the tables do not know ends failed from the start.
  void Endunplayable();
  void Leavelevel(bool toLevelSelection);
  void showCounter(const eng::Ref<eng::Text>& t, int collected, int target, const eng::Color& normal);
  void rememberCounterColors();
  void hideZeroTargets();
  eng::Color ringColor_{1, 1, 1, 1}, stuntColor_{1, 1, 1, 1};  // the counters' own colours
  bool focusSuspended_ = false;
  float suspendedScale_ = 1;
};

}  // namespace game
