#pragma once
// The sun: a directional light shining along its object's forward axis, with the ambient
// light that fills the shadowed sides.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class Light : public Component {
  WS_COMPONENT(Light)
 public:
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  Color ambient{0.38f, 0.42f, 0.5f, 1};

  Vec3 direction() const;  // the way the light travels

  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
