#pragma once
// A plain level picker: loads "Level" N "_1" without touching the menu's chosen level.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Dummymenu : public eng::Component {
  WS_COMPONENT(Dummymenu)
 public:
  eng::Ref<eng::GameObject> Loadingset;

  void Selectedlevel(int level);

  void onStart() override;
};

}  // namespace game
