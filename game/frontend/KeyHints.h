#pragma once
// The key hints overlay (desktop only): which keys steer, boost, open the chute, go back to
// the save point and pause. It shows by itself at the start of a level that asks for it (the
// first one) while the player's key hints option is on, for `showSeconds` of real time; the
// settings page shows it on demand, and H shows or hides it wherever it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class KeyHints : public eng::Component {
  WS_COMPONENT(KeyHints)
 public:
  eng::Ref<eng::GameObject> panel;  // shown and hidden
  eng::Ref<eng::Text> keysText;     // filled with one line per action
  eng::Ref<eng::Text> actionsText;  // the actions, beside the keys
  bool showAtStart = false;         // the level's own overlay, on when the option is
  float showSeconds = 15;           // real seconds a start showing lasts

  bool shown() const;
  void show();
  void hide();
  void toggle();

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  double hideAt_ = -1;  // real time at which a start showing ends; -1: none
};

}  // namespace game
