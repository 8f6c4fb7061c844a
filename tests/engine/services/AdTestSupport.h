#pragma once
// Shared by the ad network and adapter tests: instant and certain simulated networks (each
// test then scripts the case it is about), reachability forced on, and taps on the advert
// panel's buttons through the input system.
#include <string>

#include "engine/core/World.h"
#include "engine/services/AdServices.h"

namespace adtest {

// Every network and kind: loads answer on the next frame and fill, shows never fail; the
// viewer is the test, which presses the panel's buttons.
void makeInstant(eng::AdServices& ads);
// The advert panel's element `child` ("Close button", "Click area") tapped with the mouse:
// down, a frame, up, a frame. False when no panel or no such element is showing.
bool tapPanel(eng::World& world, const std::string& child);
// A tap at the middle of the element at `path` (any root), with two frames.
bool tapElement(eng::World& world, const std::string& path);

}  // namespace adtest
