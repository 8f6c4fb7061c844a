#pragma once
// A crash sensor of the flyer: recognises the finish, checkpoint rings, save points and stunt
// rings by tag; anything else is a crash. Owns the delayed level endings.
//
// Contract names (scene files, stored data): class `Checkcrash`; fields `_wingref`,
// `_UIcontrolref`; operations `Showfinishanim`, `Showlevelcomplete`, `Showlevelfail`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class wing;
class UIcontrol;

class Checkcrash : public eng::Component {
  WS_COMPONENT(Checkcrash)
 public:
  eng::Ref<wing> _wingref;
  eng::Ref<UIcontrol> _UIcontrolref;

  void Showfinishanim();
  void Showlevelcomplete();
  void Showlevelfail();

  void onStart() override;
  void onTriggerEnter(eng::Component& other) override;
};

}  // namespace game
