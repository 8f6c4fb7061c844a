#pragma once
// A weak reference to an object or component: empty once its target is destroyed.
// Class-wide references (`obj`, `instance`) are Refs, so they clear themselves.
#include <memory>

#include "engine/core/Object.h"

namespace eng {

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  Ref(T& target) { reset(&target); }
  template <typename U>
  Ref(const Ref<U>& other) { reset(other.get()); }

  void reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? static_cast<const Object*>(target)->lifetime() : std::weak_ptr<LifeToken>{};
  }

  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> life_;
};

}  // namespace eng
