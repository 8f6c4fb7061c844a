#pragma once
// Paths drawn in a scene as marker objects: the children of a container, in child order.
//
// Contract names (scene files, stored data): none.
#include <vector>

#include "engine/math/Math.h"

namespace eng {
class GameObject;
}

namespace game {

// The markers' world positions; their renderers are hidden, since they only mark the way.
std::vector<eng::Vec3> takeMarkerPath(eng::GameObject& container);

}  // namespace game
