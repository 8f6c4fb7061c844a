#pragma once
// Moves a text object under another parent at start, keeping its local position, rotation
// and scale (a check that re-parented UI keeps its layout).
//
// Contract names (scene files, stored data): class `testing`; fields `gm4`, `textFiledd`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class testing : public eng::Component {
  WS_COMPONENT(testing)
 public:
  eng::Ref<eng::GameObject> gm4;
  eng::Ref<eng::Text> textFiledd;

  void onStart() override;
};

}  // namespace game
