/*
 * Works out how much of a surface shows through the fog at a distance, and lists the component
 * with the scene while it is enabled.
 */
#include "engine/render/Environment.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

WS_REGISTER(Environment) {
  t.field("fog", &Environment::fog)
      .field("fogColor", &Environment::fogColor)
      .field("fogMode", &Environment::fogMode)
      .field("fogStart", &Environment::fogStart)
      .field("fogEnd", &Environment::fogEnd)
      .field("fogDensity", &Environment::fogDensity);
}

float Environment::visibility(float d) const {
  if (!fog) return 1;
  switch (fogMode) {
    case FogMode::Off: return 1;
    case FogMode::Linear:
      // With start 100 and end 800, d = 450 gives 350 / 700 = 0.5; an end not beyond the start
      // makes a hard edge at fogEnd instead of dividing by zero.
      return fogEnd > fogStart ? clamp01((fogEnd - d) / (fogEnd - fogStart)) : (d < fogEnd ? 1.0f : 0.0f);
    case FogMode::Exponential: return clamp01(std::exp(-fogDensity * d));
    case FogMode::ExponentialSquared: return clamp01(std::exp(-(fogDensity * d) * (fogDensity * d)));
  }
  return 1;
}

void Environment::onEnable() { RenderScene::of(world()).environments.add(this); }

void Environment::onDisable() {
  if (auto* s = world().system<RenderScene>()) s->environments.remove(this);
}

}  // namespace eng
