/*
 * Keeps activeInHierarchy_ in step with an object's own switch and its ancestors, and turns each
 * change into component hooks. refreshActive is where the flag is worked out: setActive and
 * onParentChanged lead to it, and it goes down through the children so that a change at the top
 * reaches the whole subtree. addComponent runs the same create, enable and queue-start sequence
 * for a component joining an object that is already active.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // The tokens end before the members are destroyed, so a Ref to this object or its components
  // already reads as empty while component destructors run.
  kill();
  for (auto& c : components_) c->endLifetime();
}

void GameObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::setPersistent(bool p) {
  // Only a root survives loads on its own; a child goes with its root.
  persistent_ = p;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive();
}

std::string GameObject::path() const {
  std::string p = name_;
  for (Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

void GameObject::onParentChanged() { refreshActive(); }

void GameObject::refreshActive() {
  Transform* parent = transform_.parent();
  bool should = inWorld_ && !destroyPending_ && activeSelf_ &&
                (parent == nullptr || parent->gameObject().activeInHierarchy_);
  if (should != activeInHierarchy_) {
    // The flag flips before the hooks run, so a nested setActive compares against the new state.
    // If onCreate switches the object off, the nested call clears the flag, onEnable is skipped
    // and the loop stops at the next component.
    activeInHierarchy_ = should;
    // Index loops: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyPending_) continue;
      if (should) {
        if (!activeInHierarchy_) break;  // a hook deactivated us again
        if (!c->created_) {
          c->created_ = true;
          c->onCreate();
        }
        if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
          c->markEnabled(true);
          c->onEnable();
          world_->queueStart(*c);
        }
      } else if (c->enabledCalled_) {
        c->markEnabled(false);
        c->onDisable();
      }
    }
    if (!should) world_->stopRoutinesOf(*this);
  }
  auto children = transform_.children();  // a hook may re-parent
  for (Transform* t : children) t->gameObject().refreshActive();
}

Component& GameObject::addComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  c->owner_ = this;
  components_.push_back(std::move(c));
  if (inWorld_) {
    world_->registerComponent(ref);
    if (activeInHierarchy_) {
      ref.created_ = true;
      ref.onCreate();
      // onCreate may have switched things off or already enabled the component, so the state is
      // read again.
      if (ref.enabled_ && activeInHierarchy_ && !ref.enabledCalled_) {
        ref.markEnabled(true);
        ref.onEnable();
        world_->queueStart(ref);
      }
    }
  }
  return ref;
}

Component* GameObject::addComponent(const std::string& typeName) {
  const TypeInfo* info = Registry::instance().find(typeName);
  if (!info) {
    Log::errorf("addComponent: unknown component type '", typeName, "' on '", path(), "'");
    return nullptr;
  }
  return &addComponent(info->create());
}

}  // namespace eng
