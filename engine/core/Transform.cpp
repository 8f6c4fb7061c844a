/*
 * Stores local position, rotation and scale and derives the world values on demand. Setters change
 * local values and mark the subtree dirty; getters call updateCache, which refreshes the chain of
 * parents first, and localToWorld builds its matrix only when asked. World setters convert into
 * the parent's space and then use the local setters. Const getters write these caches, so reading
 * from several threads needs outside locking.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace eng {
namespace {
// A zero divisor gives 0 instead of infinity or NaN, which matters under a parent flattened on one
// axis: (6, 4, 2) / (2, 0, 1) is (3, 0, 2).
Vec3 safeDiv(const Vec3& a, const Vec3& b) {
  auto d = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

void Transform::invalidate() {
  // A dirty transform has only dirty descendants (a child's cache is built from its parent's).
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->invalidate();
}

void Transform::updateCache() const {
  if (!dirty_) return;
  if (parent_) {
    // Cleaning the parent first keeps the rule invalidate relies on: no clean transform below a
    // dirty one.
    parent_->updateCache();
    worldRot_ = glm::normalize(parent_->worldRot_ * localRot_);
    worldScale_ = parent_->worldScale_ * localScale_;
    // Scale, then rotate, then move: under an unrotated parent at (10, 0, 0) with scale 2, local
    // (1, 0, 0) lands at (12, 0, 0).
    worldPos_ = parent_->worldPos_ + parent_->worldRot_ * (parent_->worldScale_ * localPos_);
  } else {
    worldRot_ = localRot_;
    worldScale_ = localScale_;
    worldPos_ = localPos_;
  }
  matrixDirty_ = true;
  dirty_ = false;
}

void Transform::setLocalPosition(const Vec3& p) {
  localPos_ = p;
  invalidate();
}

void Transform::setLocalRotation(const Quat& q) {
  // Products of rounded quaternions, as in rotate, drift from unit length, so each new value is
  // normalized.
  localRot_ = glm::normalize(q);
  invalidate();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  invalidate();
}

Vec3 Transform::position() const {
  updateCache();
  return worldPos_;
}

Quat Transform::rotation() const {
  updateCache();
  return worldRot_;
}

Vec3 Transform::lossyScale() const {
  updateCache();
  return worldScale_;
}

const Mat4& Transform::localToWorld() const {
  updateCache();
  if (matrixDirty_) {
    matrix_ = glm::translate(Mat4(1), worldPos_) * glm::mat4_cast(worldRot_) * glm::scale(Mat4(1), worldScale_);
    matrixDirty_ = false;
  }
  return matrix_;
}

void Transform::setPosition(const Vec3& p) {
  if (!parent_) return setLocalPosition(p);
  parent_->updateCache();
  // Undoes updateCache's steps in reverse: world (12, 0, 0) under that same parent gives (2, 0, 0)
  // here and (1, 0, 0) after the division.
  Vec3 local = glm::inverse(parent_->worldRot_) * (p - parent_->worldPos_);
  setLocalPosition(safeDiv(local, parent_->worldScale_));
}

void Transform::setRotation(const Quat& q) {
  if (!parent_) return setLocalRotation(q);
  setLocalRotation(glm::inverse(parent_->rotation()) * q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

void Transform::rotate(const Vec3& e, Space space) {
  Quat q = fromEuler(e);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRot_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
  Quat q = angleAxis(degrees, axis);
  if (space == Space::Self)
    setLocalRotation(localRot_ * q);
  else
    setRotation(q * rotation());
}

// Self turns `d` by the rotation but does not scale it, so the distance stays in world units.
void Transform::translate(const Vec3& d, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::lookAt(const Vec3& p, const Vec3& up) {
  setRotation(lookRotation(p - position(), up, rotation()));
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  updateCache();
  return worldPos_ + worldRot_ * (worldScale_ * local);
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const { return worldToLocal()(world); }

Transform::WorldToLocal Transform::worldToLocal() const {
  updateCache();
  return {glm::inverse(worldRot_), worldPos_, worldScale_};
}

Vec3 Transform::WorldToLocal::operator()(const Vec3& world) const {
  return safeDiv(rotation * (world - position), scale);
}

Vec3 Transform::inverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->isChildOf(*this))) return;  // no cycles
  // Read before the links change, while the old parent still determines them.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    if (parent_) {
      parent_->updateCache();
      localRot_ = glm::normalize(glm::inverse(parent_->worldRot_) * wr);
      localScale_ = safeDiv(ws, parent_->worldScale_);
      localPos_ = safeDiv(glm::inverse(parent_->worldRot_) * (wp - parent_->worldPos_),
                          parent_->worldScale_);
    } else {
      localPos_ = wp;
      localRot_ = wr;
      localScale_ = ws;
    }
  }
  dirty_ = false;  // force invalidate to walk the subtree
  invalidate();
  // Called last, when both child lists and the dirty marks are already up to date.
  owner_->onParentChanged();
}

void Transform::detachChildren() {
  // Each setParent call erases from children_, so the loop walks a copy.
  auto copy = children_;
  for (Transform* c : copy) c->setParent(nullptr, true);
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  // Clamped after the erase, so the size no longer counts this one: with three siblings, index 5
  // becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// Empty parts are skipped, so '/A//B/' equals 'A/B' and an empty path returns this transform. The
// first child with a matching name is taken without going back: if it lacks the rest, a sibling of
// the same name is not tried.
Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

// True at any depth but not for the transform itself, hence setParent's separate test for that.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace eng
