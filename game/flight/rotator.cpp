/*
 * Applies one fixed turn per frame and keeps no state.
 */
#include "game/flight/rotator.h"

#include "engine/core/Transform.h"

namespace game {

void rotator::onFrame() { transform().rotate(eng::Vec3{0, 0, -kDegreesPerFrame}); }

WS_REGISTER(rotator) {}

}  // namespace game
