#pragma once
// Scrolls a texture of the object's renderer (a river, a waterfall) by a rate per second. The
// offset keeps counting while the renderer is off and is written only while it is on.
//
// Contract names (scene files, stored data): class `MaterialMover`; fields `materialIndex`,
// `uvAnimationRate`, `textureName`, `uvOffset`.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class MaterialMover : public eng::Component {
  WS_COMPONENT(MaterialMover)
 public:
  int materialIndex = 0;
  eng::Vec2 uvAnimationRate{7, 0};  // offset change per second
  std::string textureName = "_MainTex";
  eng::Vec2 uvOffset{0, 0};

  void onLateFrame() override;
};

}  // namespace game
