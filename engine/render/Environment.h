#pragma once
// Distance fog: far things fade into the fog colour, linearly between fogStart and fogEnd, or
// exponentially with fogDensity.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

enum class FogMode { Off = 0, Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class Environment : public Component {
  WS_COMPONENT(Environment)
 public:
  bool fog = true;
  Color fogColor{0.7f, 0.78f, 0.86f, 1};
  FogMode fogMode = FogMode::Linear;  // in a scene: 0 off, 1 linear, 2 exp, 3 exp2
  float fogStart = 100;
  float fogEnd = 800;
  float fogDensity = 0.004f;

  // 0..1: how much of a surface `distance` away still shows through the fog.
  float visibility(float distance) const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
