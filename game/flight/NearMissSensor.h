#pragma once
// The flyer's near-miss sensor: a trigger a few metres round the flyer. Terrain or a prop that
// comes inside it and leaves it again while the flyer flies on in the wing suit is a near miss:
// counted once a pass on the level's counter, flashed on the HUD and heard. A pass ends
// uncounted when the flyer crashes (also in the step the pass ended), opens the parachute,
// lands or stops. Rings, save points, the finish and every other trigger are no near misses,
// nor are the landing field and ramps the flyer is meant to meet.
//
// Contract names (scene files, stored data): none; the flyer template names this class
// `NearMissSensor` and its field `flyer`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class wing;

class NearMissSensor : public eng::Component {
  WS_COMPONENT(NearMissSensor)
 public:
  eng::Ref<wing> flyer;

  void onPhysicsStep() override;
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerExit(eng::Component& other) override;

 private:
  bool flying() const;
  static bool counts(eng::Component& other);
  void nearMiss();

  std::vector<eng::Ref<eng::Component>> inside_;  // colliders within reach now
  int ended_ = 0;  // passes that ended in the last step, counted if the flyer flies on
};

}  // namespace game
