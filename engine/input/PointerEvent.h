#pragma once
// One pointer (mouse button or finger) event of a frame, in drawable pixels with the origin at
// the lower left and y up. Mouse is pointer id -1; fingers count from 0.
#include "engine/math/Math.h"

namespace eng {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  int pointerId = -1;
  Vec2 position{0};
};

}  // namespace eng
