#pragma once
// A parachutist drifting down past the course: back and forth along the children of a marker
// object, whose own renderers (there to place them in an editor view) are hidden.
//
// Contract names (scene files, stored data): class `Parachutemove`; fields `Pointscontainer`,
// `Path`, `Speed`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace game {

class Parachutemove : public eng::Component {
  WS_COMPONENT(Parachutemove)
 public:
  eng::Ref<eng::GameObject> Pointscontainer;
  std::vector<eng::Vec3> Path;  // world positions of the container's children, read at start
  int Speed = 50;               // seconds for one pass

  void onStart() override;
};

}  // namespace game
