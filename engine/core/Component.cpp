/*
 * Connects a component to its owner and world. Delayed calls, routines and start are handed to the
 * world, while the enable state is kept here. Each change to a flag that decides whether step
 * hooks run goes through a mark method, which tells the world to refresh its hook lists.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const Time& Component::time() const { return owner_->world().time(); }

bool Component::isActiveAndEnabled() const { return enabledCalled_; }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an object that is inactive or outside the world, only the wish is stored and no hook runs.
  if (!owner_ || !owner_->inWorld_ || !owner_->activeInHierarchy_) return;
  if (on && !enabledCalled_) {
    // The flag changes before the hook, so isActiveAndEnabled already gives the new state inside
    // onEnable and onDisable.
    markEnabled(true);
    onEnable();
    world().queueStart(*this);
  } else if (!on && enabledCalled_) {
    markEnabled(false);
    onDisable();
  }
}

void Component::markEnabled(bool on) {
  enabledCalled_ = on;
  hookStateChanged();
}

void Component::markStarted() {
  started_ = true;
  hookStateChanged();
}

void Component::markDestroyPending() {
  destroyPending_ = true;
  hookStateChanged();
}

void Component::hookStateChanged() {
  if (owner_) owner_->world().refreshHookEntries(*this);
}

void Component::invoke(const std::string& op, float seconds) { world().invoke(*this, op, seconds); }
void Component::cancelInvoke(const std::string& op) { world().cancelInvoke(*this, &op); }
void Component::cancelInvoke() { world().cancelInvoke(*this, nullptr); }
bool Component::isInvoking(const std::string& op) const { return world().isInvoking(*this, op); }

// Looks the operation up by name in the component's type information and runs it at once, unlike
// invoke, which goes through the world.
bool Component::call(const std::string& op, const OpArg& arg) {
  const OpInfo* info = type().findOp(op);
  if (!info) {
    Log::errorf("'", owner_->path(), "': ", type().name, " has no operation '", op, "'");
    return false;
  }
  info->call(*this, arg);
  return true;
}

void Component::startRoutine(Routine routine) { world().startRoutine(*this, std::move(routine)); }
void Component::stopRoutines() { world().stopRoutines(*this); }

}  // namespace eng
