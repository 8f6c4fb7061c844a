#pragma once
// A cable car or a load on a rope: after a 10 s wait it runs along its markers and back, for
// ever, so the player sees it moving during the intro and the first part of the flight.
//
// Contract names (scene files, stored data): class `Ropemove`; fields `Ropeobj`, `Positions`,
// `Path`, `speed`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace game {

class Ropemove : public eng::Component {
  WS_COMPONENT(Ropemove)
 public:
  static constexpr float kStartDelay = 10;  // seconds before the first pass

  eng::Ref<eng::GameObject> Ropeobj;
  std::vector<eng::Ref<eng::GameObject>> Positions;
  std::vector<eng::Vec3> Path;  // world positions of the markers, read at start
  float speed = 10;             // seconds for one pass

  void onStart() override;
};

}  // namespace game
