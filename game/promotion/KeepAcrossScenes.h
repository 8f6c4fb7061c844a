#pragma once
// Marks its object, at creation, to survive scene loads (only a root object can).
#include "engine/core/Component.h"

namespace game {

class KeepAcrossScenes : public eng::Component {
  WS_COMPONENT(KeepAcrossScenes)
 public:
  void onCreate() override;
};

}  // namespace game
