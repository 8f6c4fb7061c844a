#pragma once
// Keeps the flyer inside the chase camera's picture. The chase view turns towards its look
// point slowly (a couple of radians a second), so when a dive pitches the flyer down, or the
// flyer sinks onto a final approach, it slides past the bottom edge before the view catches
// up. The framing turns the camera just far enough that the flyer's sphere stays within a
// share of the half field of view, and leaves it alone while it does.
#include "engine/math/Math.h"

namespace game {

struct ChaseFraming {
  float share = 0.8f;   // 0..1 of the half field of view the flyer stays within
  float radius = 1.0f;  // metres round the flyer's centre: body, legs and wings

  // The camera rotation that keeps `subject` in frame: `rotation` itself when it already is,
  // and also when the subject is behind or on the camera.
  eng::Quat keepInView(const eng::Vec3& cameraPosition, const eng::Quat& rotation, const eng::Vec3& subject,
                       float verticalFovDegrees, float aspect) const;
};

}  // namespace game
