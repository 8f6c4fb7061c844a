#pragma once
// Flies a level like a player on a phone: one finger drags the on-screen stick, another taps
// the HUD buttons, all as pointer events through the input system. It aims for the course
// targets in route order (checkpoints, save points, stunt rings, then the finish), dives when
// the next one lies below the line a release would glide along, fires the booster when the
// meter allows and the clock asks for it, and taps the stunt button whenever the stunt window
// is open until the level's stunt target is met; the tutorial's prompts it answers like a
// player, with the stick, the boost or the stunt button they ask for. It reads the game's state
// the way a player reads the screen, and decides once a frame, late, for the next frame's
// input. Its picture of the flight comes from FlightTuning, the numbers the flyer flies by.
//
// Contract names (scene files, stored data): none; the names it reads belong to `wing`,
// `UIcontrol` and `Helpscript`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {
class InputSystem;
}

namespace game {

class wing;
class UIcontrol;

class Autopilot : public eng::Component {
  WS_COMPONENT(Autopilot)
 public:
  float headingGain = 8;     // degrees of heading error for a full stick
  float boostMeter = 20;     // meter (0..100) needed before it fires the booster
  float boostShare = 0.55f;  // boosts when the expected finish passes this share of the limit
  float finishAim = 60;      // metres above the finish volume's base it aims for
  float lookahead = 100;     // metres along the line to the next target it steers for

  // Stick value it wants this frame (x horizontal, y vertical), and whether a finger holds it.
  eng::Vec2 wantedStick{0};
  bool holdingStick = false;

  void onStart() override;
  void onLateFrame() override;

 private:
  struct Target {
    eng::Ref<eng::GameObject> object;
    bool finish = false;
  };

  void gatherTargets();
  Target* nextTarget(const wing& w);
  bool turnNow(const wing& w, size_t i) const;
  eng::Vec3 aimPoint(const Target& t) const;
  bool shouldDive(const wing& w, const eng::Vec3& aim) const;
  void steer(const wing& w, const eng::Vec3& aim);
  void pressButtons(const wing& w, UIcontrol& ui);
  // While the tutorial waits for the stick, a fresh press on it; true while it waits.
  bool answerStickPrompt(UIcontrol& ui);
  bool timeAsksForBoost(const wing& w, UIcontrol& ui) const;
  void tap(const eng::Ref<eng::GameObject>& element);
  void moveStick(UIcontrol& ui);
  void releaseStick();
  eng::InputSystem* inputSystem() const;

  std::vector<Target> targets_;
  size_t next_ = 0;
  eng::Vec3 from_{0};  // the last target passed (or the start): the line runs from here
  bool stickDown_ = false;
  eng::Vec2 stickAt_{0};
  bool tapDown_ = false;
  eng::Vec2 tapAt_{0};
};

}  // namespace game
