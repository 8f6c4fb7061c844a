/*
 * Scrolls one material's texture by setting its offset from the game time in each physics step.
 */
#include "game/flight/ArrowPanelAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void ArrowPanelAnimation::onPhysicsStep() {
  auto* r = gameObject().getComponent<eng::MeshRenderer>();
  if (!r) return;
  eng::MaterialPtr first = r->material(0);
  eng::MaterialPtr target = r->material(indexValue);
  if (!first || !target) return;
  // Worked out from the total time and not added up, so no state is kept: speed 2 at 3.25 s gives
  // 6.5.
  float o = static_cast<float>(time().time) * AnimationSpeed;
  const eng::Vec2 current = first->textureOffset(eng::Material::kMainTex);
  eng::Vec2 offset;
  // `front` picks the axis, and with it whether `backward` or `ToLeft` sets the sign. The other
  // axis is copied from material 0, even when indexValue names another material.
  if (front) offset = {current.x, backward ? -o : o};
  else offset = {ToLeft ? -o : o, current.y};
  target->setTextureOffset(eng::Material::kMainTex, offset);
}

WS_REGISTER(ArrowPanelAnimation) {
  t.field("AnimationSpeed", &ArrowPanelAnimation::AnimationSpeed)
      .field("ToLeft", &ArrowPanelAnimation::ToLeft)
      .field("backward", &ArrowPanelAnimation::backward)
      .field("front", &ArrowPanelAnimation::front)
      .field("indexValue", &ArrowPanelAnimation::indexValue);
}

}  // namespace game
