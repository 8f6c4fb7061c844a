#include "game/flight/NearMissSensor.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/flight/wing.h"
#include "game/level/Ingamesoundmanger.h"
#include "game/level/UIcontrol.h"

namespace game {

namespace {
// What the flyer is meant to meet: its targets, the finish and where it lands.
constexpr const char* kCourseTags[] = {"Checkpoint", "Savepoint", "Stunts", "Finishpoint"};
constexpr const char* kLandingNames[] = {"Ground", "Ramp"};
}  // namespace

bool NearMissSensor::flying() const {
  const wing* w = flyer.get();
  return w && w->Isstartnow && !w->Isstop && !w->Iscrashed && !w->Isground && w->Flycount == 1;
}

bool NearMissSensor::counts(eng::Component& other) {
  const auto* collider = eng::GameObject::as<eng::Collider>(&other);
  if (!collider || collider->isTrigger()) return false;
  const eng::GameObject& g = other.gameObject();
  for (const char* tag : kCourseTags)
    if (g.compareTag(tag)) return false;
  for (const char* name : kLandingNames)
    if (g.name() == name) return false;
  return true;
}

void NearMissSensor::onPhysicsStep() {
  // The passes that ended in the last step count only if that step's trigger calls left the
  // flyer in flight: a crash into anything then takes them away.
  if (!flying()) {
    inside_.clear();
    ended_ = 0;
    return;
  }
  std::erase_if(inside_, [](const eng::Ref<eng::Component>& c) { return !c; });  // destroyed
  for (; ended_ > 0; --ended_) nearMiss();
}

void NearMissSensor::onTriggerEnter(eng::Component& other) {
  if (!flying() || !counts(other)) return;
  eng::Ref<eng::Component> ref(other);
  if (std::find(inside_.begin(), inside_.end(), ref) == inside_.end()) inside_.push_back(ref);
}

void NearMissSensor::onTriggerExit(eng::Component& other) {
  auto it = std::find(inside_.begin(), inside_.end(), eng::Ref<eng::Component>(other));
  if (it == inside_.end()) return;
  inside_.erase(it);
  ++ended_;
}

void NearMissSensor::nearMiss() {
  ++UIcontrol::nearMissCount;
  eng::Log::info("near miss " + std::to_string(UIcontrol::nearMissCount));
  if (UIcontrol* ui = UIcontrol::obj.get()) ui->flashNearMiss();
  if (Ingamesoundmanger* sound = Ingamesoundmanger::obj.get()) sound->nearMissSound();
}

WS_REGISTER(NearMissSensor) { t.field("flyer", &NearMissSensor::flyer); }

}  // namespace game
