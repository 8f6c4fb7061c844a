#pragma once
// A list of callbacks. A callback subscribed with an owner is dropped once that owner is
// destroyed, so a longer-lived sender never calls into a destroyed object.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

template <typename... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  int subscribe(const Object& owner, Fn fn) { return add(owner.lifetime(), true, std::move(fn)); }
  int subscribe(Fn fn) { return add({}, false, std::move(fn)); }
  void unsubscribe(int id) {
    std::erase_if(slots_, [id](const Slot& s) { return s.id == id; });
  }
  void clear() { slots_.clear(); }
  std::size_t size() const { return slots_.size(); }

  void operator()(Args... args) {
    std::erase_if(slots_, [](const Slot& s) { return s.owned && s.owner.expired(); });
    auto copy = slots_;  // a callback may subscribe or unsubscribe
    for (auto& s : copy) {
      if (s.owned && s.owner.expired()) continue;
      s.fn(args...);
    }
  }

 private:
  struct Slot {
    int id;
    bool owned;
    std::weak_ptr<LifeToken> owner;
    Fn fn;
  };
  int add(std::weak_ptr<LifeToken> owner, bool owned, Fn fn) {
    slots_.push_back({nextId_, owned, std::move(owner), std::move(fn)});
    return nextId_++;
  }
  std::vector<Slot> slots_;
  int nextId_ = 1;
};

// One callback bound to an owner: calling it does nothing once the owner is gone.
template <typename... Args>
class OwnedCallback {
 public:
  OwnedCallback() = default;
  OwnedCallback(const Object& owner, std::function<void(Args...)> fn)
      : owner_(owner.lifetime()), fn_(std::move(fn)) {}
  explicit operator bool() const { return fn_ && !owner_.expired(); }
  void operator()(Args... args) const {
    if (*this) fn_(args...);
  }

 private:
  std::weak_ptr<LifeToken> owner_;
  std::function<void(Args...)> fn_;
};

}  // namespace eng
