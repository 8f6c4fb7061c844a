#pragma once
// Makes the flight feel fast, on the level camera (the chase camera adds it): the field of view
// opens a few degrees on boost and in steep dives (FovKick), wind streaks over the view grow
// with speed (the engine's ScreenStreaks) and the view shakes lightly close to the ground or a
// prop (CameraShake). Look only: it moves no body and draws nothing from the world's random
// generator, so a run's flight and results stay as they were. All effects ease out when the
// flight ends (intro, crash, landing); the shake is zero while the game is paused.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/flight/CameraShake.h"
#include "game/flight/FovKick.h"
#include "game/flight/SpeedFeelTuning.h"

namespace eng {
class Camera;
}

namespace game {

class Camfollow;
class wing;

class SpeedFeel : public eng::Component {
  WS_COMPONENT(SpeedFeel)
 public:
  // What the effects show at this moment.
  float fovKick() const { return kick_.degrees(); }  // degrees beyond the camera's own
  float streakStrength() const { return streaks_; }  // 0..1
  float shakeAmount() const { return shakeAmount_; } // 0..1
  const CameraShake::Offset& shakeOffset() const { return shakeOffset_; }

  void onStart() override;
  void onLateFrame() override;
  void onDisable() override;

 private:
  const wing* flyingWing() const;
  // Metres to the nearest ground or prop below or beside the flyer, up to the shake range, as
  // last probed (`dt` scaled seconds after the previous call).
  float clearance(const wing& w, float dt);
  void forgetClearance();
  float speedOf(const wing& w) const;  // m/s
  void applyKick(eng::Camera& camera, const wing* w, float dt);
  void applyStreaks(const wing* w, float dt);
  void applyShake(eng::Camera& camera, const wing* w, float dt);

  eng::Ref<Camfollow> cam_;
  FovKick kick_;
  float appliedKick_ = 0;  // degrees this component added to the camera's field of view
  float streaks_ = 0;
  CameraShake shake_;
  double shakeClock_ = 0;  // scaled seconds
  float shakeAmount_ = 0;
  CameraShake::Offset shakeOffset_;
  std::uint32_t solidLayers_ = ~0u;  // layers that count as ground or a prop
  static constexpr int kProbes = 3;   // down, left, right
  // Metres, the last reading each way.
  std::array<float, kProbes> reach_{SpeedFeelTuning::kShakeRange, SpeedFeelTuning::kShakeRange,
                                    SpeedFeelTuning::kShakeRange};
  int nextProbe_ = 0;
  float probeClock_ = SpeedFeelTuning::kShakeProbeSeconds;  // scaled seconds since the last probe
};

}  // namespace game
