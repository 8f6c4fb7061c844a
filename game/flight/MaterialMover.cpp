/*
 * Adds up a texture offset every late frame and writes it to one material of the object's
 * renderer.
 */
#include "game/flight/MaterialMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void MaterialMover::onLateFrame() {
  // Counted before the checks below, so scrolling resumes in step; at the default rate a 0.02 s
  // frame adds 0.14 to x.
  uvOffset += uvAnimationRate * time().deltaTime;
  auto* r = gameObject().getComponent<eng::MeshRenderer>();
  if (!r || !r->enabled() || materialIndex < 0) return;
  if (eng::MaterialPtr m = r->material(materialIndex)) m->setTextureOffset(textureName, uvOffset);
}

WS_REGISTER(MaterialMover) {
  t.field("materialIndex", &MaterialMover::materialIndex)
      .field("uvAnimationRate", &MaterialMover::uvAnimationRate)
      .field("textureName", &MaterialMover::textureName)
      .field("uvOffset", &MaterialMover::uvOffset);
}

}  // namespace game
