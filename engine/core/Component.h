#pragma once
// A behaviour attached to an object. The world calls its hooks in the frame order:
// creation, enable, start (before its first frame), physics step, frame, late frame,
// trigger enter and exit, disable, destruction.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
struct Time;

class Component : public Object {
 public:
  ~Component() override;
  virtual const TypeInfo& type() const = 0;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const Time& time() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Delayed call of one of this component's registered operations, on the scaled clock.
  // It survives deactivation of the object and disabling of the component.
  void invoke(const std::string& op, float seconds);
  void cancelInvoke(const std::string& op);
  void cancelInvoke();  // all of this component's
  bool isInvoking(const std::string& op) const;
  // Calls a registered operation at once; false (and a logged error) when there is none.
  bool call(const std::string& op, const OpArg& arg = {});

  void startRoutine(Routine routine);
  void stopRoutines();

  // Hooks.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onPhysicsStep() {}
  virtual void onFrame() {}
  virtual void onLateFrame() {}
  // `other` is the other collider component; its object gives name, tag and layer.
  virtual void onTriggerEnter(Component& /*other*/) {}
  virtual void onTriggerExit(Component& /*other*/) {}
  // Focus lost (true) or regained (false) by the window; sent to every active component.
  virtual void onFocusPause(bool /*paused*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  // Whether the world's step-hook passes call it now.
  bool hookLive() const { return enabledCalled_ && started_ && !destroyPending_; }
  // The flags hookLive reads change only through these, so the world's hook lists follow.
  void markEnabled(bool on);
  void markStarted();
  void markDestroyPending();
  void hookStateChanged();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;   // onCreate ran
  bool started_ = false;   // onStart ran
  bool enabledCalled_ = false;  // inside an onEnable..onDisable span
  bool destroyPending_ = false;
  int slot_ = -1;          // index in the world's component list
  // This component's place in each of the world's step hook lists.
  int hookSlots_[kStepHookCount] = {-1, -1, -1};
};

}  // namespace eng
