/*
 * Collects marker positions for the movers that tween along them.
 */
#include "game/flight/MarkerPath.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

std::vector<eng::Vec3> takeMarkerPath(eng::GameObject& container) {
  std::vector<eng::Vec3> path;
  for (eng::Transform* marker : container.transform().children()) {
    path.push_back(marker->position());
    // A marker without a mesh renderer still adds its point; only the renderer is switched off,
    // not the object.
    if (auto* r = marker->gameObject().getComponent<eng::MeshRenderer>()) r->setEnabled(false);
  }
  return path;
}

}  // namespace game
