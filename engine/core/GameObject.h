#pragma once
// An object of a scene: name, tag, layer, active flag, a transform, and its components.
#include <memory>
#include <typeindex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0..31; other values are clamped
  bool persistent() const { return persistent_; }
  void setPersistent(bool p);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  std::string path() const;  // "Root/Child/This"

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The component as a T, or null. Registered types are matched through the registry's type
  // chain (pointer compares); others through dynamic_cast, which compares type names here.
  template <typename T>
  static T* as(Component* c) {
    if constexpr (requires { T::staticType(); }) {
      if (registeredAsItself<T>()) return c->type().isA(T::staticType()) ? static_cast<T*>(c) : nullptr;
    }
    return dynamic_cast<T*>(c);
  }
  template <typename T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = as<T>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = as<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  // Depth-first over this object and its descendants.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) {
    if (includeInactive || activeInHierarchy_)
      if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* getComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }

  template <typename T>
  T& addComponent() {
    return static_cast<T&>(addComponent(std::make_unique<T>()));
  }
  Component& addComponent(std::unique_ptr<Component> c);
  Component* addComponent(const std::string& typeName);  // nullptr for an unknown type

  // Called by Transform when this object's parent changed.
  void onParentChanged();

 private:
  friend class World;
  friend class Component;
  template <typename T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (includeInactive || activeInHierarchy_)
      for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children())
      c->gameObject().collectInChildren<T>(out, includeInactive);
  }
  void refreshActive();
  // T registers itself (not only a base of it): only then does its type chain name it.
  template <typename T>
  static bool registeredAsItself() {
    static const bool own = T::staticType().type == std::type_index(typeid(T));
    return own;
  }
  void kill() { endLifetime(); }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the world adopts the object
  bool persistent_ = false;
  bool inWorld_ = false;            // adopted: hooks run
  bool destroyPending_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
