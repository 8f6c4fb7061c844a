#pragma once
// What a level attempt came to so far, read from the running level scene: for tools, the
// autopilot and the direct launch's result line.
//
// Contract names (scene files, stored data): none; its result line is read by tools.
#include <string>

namespace eng {
class World;
}

namespace game {

class LevelOutcome {
 public:
  enum class Kind { Running, Complete, Fail, Offer };

  Kind kind = Kind::Running;
  int level = 0;
  int stars = 0;
  float time = 0;  // counted play time, seconds
  int coins = 0;   // stored coin total

  static LevelOutcome read(const eng::World& world);
  bool ended() const { return kind != Kind::Running; }
  static const char* name(Kind k);
  // "result: level=N outcome=OUTCOME stars=S time=F coins=C"
  std::string line() const;
};

}  // namespace game
