#include "game/flight/Terrainshape.h"

#include "engine/core/GameObject.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/TerrainRenderer.h"

namespace game {

void Terrainshape::onCreate() {
  auto* heights = gameObject().getComponent<eng::TerrainCollider>();
  auto* look = gameObject().getComponent<eng::TerrainRenderer>();
  if (!heights || !look || !heights->valid()) return;
  // Both live on this object, so the collider outlives every call of the function.
  look->setHeightFunction([heights](float x, float z) {
    auto h = heights->localHeightAt(x, z);
    return h ? *h : 0.0f;
  });
}

WS_REGISTER(Terrainshape) {}

}  // namespace game
