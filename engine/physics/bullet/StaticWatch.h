#pragma once
// The colliders without a body, checked every step for a move of their transforms (which
// teleports them). A level holds hundreds, so they sit in one array with the last matrix seen,
// and the transforms ahead are fetched while the current one is compared.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/core/Transform.h"

namespace eng {

class ColliderProxy;

class StaticWatch {
 public:
  void add(ColliderProxy& p);
  void remove(ColliderProxy& p);
  // Places the moved ones; returns those re-parented or rescaled (they must be attached anew).
  const std::vector<ColliderProxy*>& sync(btCollisionWorld& world);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const Transform* transform;
    const Transform* parent;
    Mat4 matrix;  // the world matrix when last placed: the same bits mean no move
    ColliderProxy* proxy;
  };
  std::vector<Entry> entries_;
  std::vector<ColliderProxy*> changed_;
};

}  // namespace eng
