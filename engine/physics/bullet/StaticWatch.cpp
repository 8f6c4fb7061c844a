/*
 * Finds the static colliders whose transforms changed since the last look, by comparing stored
 * parents and matrices. A plain move is placed here; a new parent or scale is returned for the
 * scene to reattach.
 */
#include "engine/physics/bullet/StaticWatch.h"

#include <cstring>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/ColliderProxy.h"

namespace eng {
namespace {
constexpr size_t kAhead = 8;  // entries fetched ahead of the one compared

void prefetchTransform(const Transform* t) {
  const char* p = reinterpret_cast<const char*>(t);
  for (size_t line = 0; line < sizeof(Transform); line += 64) __builtin_prefetch(p + line);
}
}  // namespace

void StaticWatch::add(ColliderProxy& p) {
  const Transform& t = p.collider().transform();
  p.watchSlot = static_cast<int>(entries_.size());
  entries_.push_back({&t, t.parent(), t.localToWorld(), &p});
}

void StaticWatch::remove(ColliderProxy& p) {
  if (p.watchSlot < 0) return;
  const size_t slot = static_cast<size_t>(p.watchSlot);
  // The last entry fills the gap, so order isn't kept. If p is itself the last, its slot is
  // rewritten here and must be cleared afterwards.
  entries_[slot] = entries_.back();
  entries_[slot].proxy->watchSlot = static_cast<int>(slot);
  entries_.pop_back();
  p.watchSlot = -1;
}

const std::vector<ColliderProxy*>& StaticWatch::sync(btCollisionWorld& world) {
  // The returned list lives only until the next call.
  changed_.clear();
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) prefetchTransform(entries_[i + kAhead].transform);
    Entry& e = entries_[i];
    if (e.transform->parent() != e.parent) {
      changed_.push_back(e.proxy);
      continue;
    }
    const Mat4& m = e.transform->localToWorld();
    // A byte compare skips unmoved colliders cheaply.
    if (std::memcmp(&m, &e.matrix, sizeof(Mat4)) == 0) continue;
    e.matrix = m;
    if (e.proxy->scaleChanged())
      changed_.push_back(e.proxy);
    else
      e.proxy->place(world);
  }
  return changed_;
}

}  // namespace eng
