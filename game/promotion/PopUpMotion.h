#pragma once
// The motion every pop-up of the promotion layer shares: the panel drops in from above and its
// buttons grow in once it has settled. Both run on the real-time clock, so a pop-up opened
// while the game is paused (time scale 0) still moves. A pop-up that shows also holds the
// pages' keys, so the back key and the page keys under it do nothing until it hides.
namespace eng {
class Component;
class GameObject;
class World;
}  // namespace eng

namespace game {

class PopUpMotion {
 public:
  static constexpr float kSlideOffset = 1000;  // local units above the panel's place
  static constexpr float kSlideDuration = 0.4f;  // seconds
  static constexpr float kGrowDuration = 0.5f;   // seconds
  static constexpr float kCloseDelay = 2.5f;     // seconds before a close button grows in

  // Puts the panel at its local origin and drops it in from kSlideOffset above.
  static void slideIn(eng::GameObject& panel);
  // The button grows from scale 0 (x and y) to 1 after `delay` seconds. It stays at scale 0,
  // out of reach of a tap, until then. Running tweens of the button are stopped first.
  static void growIn(eng::GameObject& button, float delay, float duration = kGrowDuration);

  // Shows or hides the page's object and takes or gives back the pages' keys for it.
  static void show(eng::Component& page);
  static void hide(eng::Component& page);
  // The key hold alone, for a page whose shown part is a child, and for onDisable/onDestroy.
  static void holdKeys(eng::Component& page, bool held);
};

}  // namespace game
