#pragma once
// Position, rotation and scale of an object relative to its parent, with world-space views.
// Conventions: left-handed, y up, z forward; Euler degrees applied z, then x, then y.
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local values (relative to the parent).
  const Vec3& localPosition() const { return localPos_; }
  const Quat& localRotation() const { return localRot_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return toEuler(localRot_); }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalEulerAngles(const Vec3& e) { setLocalRotation(fromEuler(e)); }
  void setLocalScale(const Vec3& s);

  // World values.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return toEuler(rotation()); }
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  void setEulerAngles(const Vec3& e) { setRotation(fromEuler(e)); }
  void setPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  // Turns about own axes (Space::Self) or world axes by Euler degrees, or about an axis.
  void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void translate(const Vec3& delta, Space space = Space::Self);
  void lookAt(const Vec3& worldPoint, const Vec3& worldUp = kUp);

  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  // What inverseTransformPoint does, worked out once for many points (bit for bit the same).
  struct WorldToLocal {
    Quat rotation{kIdentity};  // the inverse of the world rotation
    Vec3 position{0};
    Vec3 scale{1};
    Vec3 operator()(const Vec3& world) const;
  };
  WorldToLocal worldToLocal() const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(const Vec3& world) const;
  const Mat4& localToWorld() const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose unless keepWorld is false (then the local values stay as they are).
  void setParent(Transform* newParent, bool keepWorld = true);
  void detach() { setParent(nullptr, true); }
  void detachChildren();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // "a/b/c" below this transform; nullptr when any step is missing.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;
  Transform* root();

 private:
  void invalidate();
  void updateCache() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPos_{0};
  Quat localRot_{kIdentity};
  Vec3 localScale_{1};

  mutable bool dirty_ = true;
  mutable Vec3 worldPos_{0};
  mutable Quat worldRot_{kIdentity};
  mutable Vec3 worldScale_{1};
  mutable bool matrixDirty_ = true;  // the matrix is made only when asked for
  mutable Mat4 matrix_{1};
};

}  // namespace eng
