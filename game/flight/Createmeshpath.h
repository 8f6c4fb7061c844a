#pragma once
// Sends an object once along the children of a marker object over 5 s (a flock of birds
// crossing the start), hiding the markers' renderers.
//
// Contract names (scene files, stored data): class `Createmeshpath`; fields `parentobj`, `pos`,
// `_obj`, `count`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace game {

class Createmeshpath : public eng::Component {
  WS_COMPONENT(Createmeshpath)
 public:
  static constexpr float kSeconds = 5;

  eng::Ref<eng::GameObject> parentobj;
  std::vector<eng::Vec3> pos;  // world positions of the markers, read at start
  eng::Ref<eng::GameObject> _obj;
  int count = 0;               // markers read

  void onStart() override;
};

}  // namespace game
