#pragma once
// Base of everything a scene holds (objects and components): an id and a lifetime token that
// weak references watch, so a reference to a destroyed thing reads as empty instead of dangling.
#include <cstdint>
#include <memory>

namespace eng {

struct LifeToken {};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::uint64_t instanceId() const { return id_; }
  std::weak_ptr<LifeToken> lifetime() const { return life_; }
  bool alive() const { return life_ != nullptr; }

 protected:
  // Ends every weak reference at once (the object is being destroyed).
  void endLifetime() { life_.reset(); }

 private:
  std::uint64_t id_;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace eng
