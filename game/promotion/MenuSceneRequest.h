#pragma once
// The one request of the run for the menu scene. The start script and the promotion services
// may both ask for it; the first asker wins, so the menu never loads twice and a late asker
// never pulls the player out of a level already started.
namespace game {

class MenuSceneRequest {
 public:
  // True for the first claim of the run, false for every later one.
  static bool claim();
  static bool claimed();
  static void reset();  // a fresh run (tests)

 private:
  static bool claimed_;
};

}  // namespace game
