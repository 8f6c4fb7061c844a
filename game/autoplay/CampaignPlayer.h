#pragma once
// Plays the campaign the way a player would, for tools: from the start scene it claims the
// welcome gift and closes every other pop-up through its buttons, taps through
// the main menu, the level page (the highest open level) and the suit page's play button,
// lets the autopilot fly the level, and returns through the level-complete panel; a failed
// attempt is retried from the level-fail panel. Every tap is a pointer event on the button's
// place on screen, made once the button has come to rest.
//
// Contract names (scene files, stored data): none; it finds buttons by the operations they call
// (`claimBtnClick`, `Close`, `Nextbtnclicked`, `Retrybuttonclicked`, `Gogolevelnow`, `Selectnow`,
// `Levelsopen`) and reads the saved progress by its keys.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {
class Button;
class GameObject;
class World;
}  // namespace eng

namespace game {

class CampaignPlayer {
 public:
  enum class State { Playing, Done, Failed };
  static constexpr int kRetries = 3;  // retries of a failed level before it gives up

  // `levels` completions to play; `print` gets each level's result line.
  CampaignPlayer(int levels, std::function<void(const std::string&)> print);

  // One look before a frame: what a player would do next. Done once `levels` levels are
  // completed and the menu is back; Failed when a level failed more than kRetries times again.
  State update(eng::World& world);
  int completed() const { return completed_; }
  // "campaign: levels=K unlocked=U coins=C suits=S" from the store.
  static std::string summary(int levels);

 private:
  void inLevel(eng::World& world);
  void inMenu(eng::World& world);
  bool onPopUp(eng::World& world);  // true while a pop-up has the screen
  // Taps the shown button bound to `op` (with `arg` when not negative; under `within` when
  // given) once it has been still for a moment.
  void tapWhenStill(eng::World& world, const std::string& op, int arg = -1, eng::GameObject* within = nullptr);
  static eng::Button* findButton(eng::World& world, const std::string& op, int arg, eng::GameObject* within);

  int levels_;
  std::function<void(const std::string&)> print_;
  State state_ = State::Playing;
  int completed_ = 0;
  int failures_ = 0;       // of the current level
  bool reported_ = false;  // this attempt's result line is out
  eng::Ref<eng::Button> candidate_;
  eng::Vec2 lastPoint_{0};
  int stillFrames_ = 0;
  int releaseIn_ = -1;  // frames until the finger lifts, -1 when none is down
};

}  // namespace game
