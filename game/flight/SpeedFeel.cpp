#include "game/flight/SpeedFeel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenStreaks.h"
#include "game/flight/Camfollow.h"
#include "game/flight/SpeedFeelTuning.h"
#include "game/flight/wing.h"

namespace game {

using T = SpeedFeelTuning;
using eng::Vec3;

namespace {

// Everything solid but the flyer's own body and limbs (the course's triggers are never hit).
std::uint32_t solidLayers(const eng::World& world) {
  auto flyer = world.layerNames().find("Flyer");
  return flyer ? ~(1u << *flyer) : ~0u;
}

}  // namespace

void SpeedFeel::onStart() {
  cam_ = gameObject().getComponent<Camfollow>();
  solidLayers_ = solidLayers(world());
  shake_.setSeed(world().random().seed());
  if (auto* s = eng::ScreenStreaks::of(world())) s->style().seed = world().random().seed();
}

const wing* SpeedFeel::flyingWing() const {
  const Camfollow* cam = cam_.get();
  const wing* w = cam ? cam->_wing.get() : nullptr;
  if (!w || !cam->Isfollow || cam->Isintro) return nullptr;
  if (!w->Isstartnow || w->Isstop || w->Isground || w->Flycount != 1) return nullptr;
  return w;
}

float SpeedFeel::speedOf(const wing& w) const { return w.thisobj ? eng::magnitude(w.thisobj->velocity()) : 0; }

float SpeedFeel::clearance(const wing& w, float dt) {
  // One direction at a time, in turn, a few dozen times a second: a ray costs as much as a good
  // share of a frame's other work, and a reading a tenth of a second old still serves a shake.
  probeClock_ = std::min(probeClock_ + dt, T::kShakeProbeSeconds);
  if (probeClock_ < T::kShakeProbeSeconds) return *std::min_element(reach_.begin(), reach_.end());
  probeClock_ = 0;
  const Vec3 ahead = w.transform().forward();
  Vec3 side = glm::cross(eng::kUp, ahead);
  side = eng::magnitude(side) > 1e-3f ? eng::normalized(side) : eng::kRight;
  const Vec3 directions[kProbes] = {Vec3{0, -1, 0}, side, -side};
  const int i = nextProbe_;
  nextProbe_ = (nextProbe_ + 1) % kProbes;
  auto hit = eng::Physics::raycast(world(), w.transform().position(), directions[i], T::kShakeRange, solidLayers_);
  reach_[static_cast<size_t>(i)] = hit ? hit->distance : T::kShakeRange;
  return *std::min_element(reach_.begin(), reach_.end());
}

void SpeedFeel::forgetClearance() {
  reach_.fill(T::kShakeRange);
  nextProbe_ = 0;
  probeClock_ = T::kShakeProbeSeconds;  // the first frame back probes at once
}

void SpeedFeel::applyKick(eng::Camera& camera, const wing* w, float dt) {
  kick_.ease(w ? FovKick::target(w->Isbooster, w->val) : 0, dt);
  // Only this component's own share is replaced, so a field of view set by anything else stays.
  camera.setFieldOfView(camera.fieldOfView - appliedKick_ + kick_.degrees());
  appliedKick_ = kick_.degrees();
}

void SpeedFeel::applyStreaks(const wing* w, float dt) {
  const float speed = w ? speedOf(*w) : 0;
  const float target = std::clamp((speed - T::kStreakFromSpeed) / (T::kStreakFullSpeed - T::kStreakFromSpeed), 0.0f, 1.0f);
  streaks_ += (target - streaks_) * (1 - std::exp(-T::kStreakEaseRate * dt));
  if (streaks_ < 1e-3f && target == 0) streaks_ = 0;
  if (auto* s = eng::ScreenStreaks::of(world())) s->setStrength(streaks_);
}

void SpeedFeel::applyShake(eng::Camera& camera, const wing* w, float dt) {
  shakeClock_ += dt;
  const bool running = w && dt > 0;
  if (!w) forgetClearance();  // a continue starts afresh, with no reading from before the crash
  shakeAmount_ = running ? CameraShake::amount(clearance(*w, dt), speedOf(*w)) : 0;
  shakeOffset_ = shake_.at(shakeClock_, shakeAmount_);
  camera.setViewOffset(shakeOffset_.shift, eng::fromEuler(shakeOffset_.turn));
}

void SpeedFeel::onLateFrame() {
  const Camfollow* cam = cam_.get();
  eng::Camera* camera = cam ? cam->cameraComponent() : nullptr;
  if (!camera) return;
  const float dt = time().deltaTime;
  const wing* w = flyingWing();
  applyKick(*camera, w, dt);
  applyStreaks(w, dt);
  applyShake(*camera, w, dt);
}

void SpeedFeel::onDisable() {
  if (auto* s = eng::ScreenStreaks::of(world())) s->setStrength(0);
  const Camfollow* cam = cam_.get();
  if (eng::Camera* camera = cam ? cam->cameraComponent() : nullptr) {
    camera->setFieldOfView(camera->fieldOfView - appliedKick_);
    camera->setViewOffset(Vec3{0}, eng::kIdentity);
  }
  appliedKick_ = 0;
  kick_ = FovKick{};
  streaks_ = 0;
}

WS_REGISTER(SpeedFeel) {}

}  // namespace game
