/*
 * Checks how poses pass through trees of game objects, by writing a position, rotation or scale on
 * one transform and reading the result back in the other space or from a descendant. Angles are in
 * degrees and an unturned object faces +z, so a yaw of 90 makes it face +x; most expected values
 * rest on that. Links between transforms are tested along with the poses: changing a parent may
 * keep either the world pose or the local values, and lookups walk the same tree by path or name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::WorldFixture;

namespace {
// Compares each component within an absolute tolerance, as rotations leave small float errors.
// Angles recovered from a rotation lose more, so those checks pass a wider 1e-3.
void expectVec(const Vec3& got, const Vec3& want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}
}  // namespace

class TransformTest : public WorldFixture {};

TEST_F(TransformTest, ChildWorldPoseFollowsParentPositionRotationAndScale) {
  GameObject& parent = world().createObject("Parent");
  GameObject& child = world().createObject("Child", &parent);
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({0, 0, 1});
  // Scale comes first, then rotation, then position: (0,0,1) doubles to (0,0,2), the yaw turns it
  // to (2,0,0), and the parent's 10 makes 12.
  expectVec(child.transform().position(), {12, 0, 0});  // local forward is world +x
  expectVec(child.transform().forward(), {1, 0, 0});
  expectVec(child.transform().lossyScale(), {2, 2, 2});
  child.transform().setPosition({10, 4, 0});
  // The way back: (10,4,0) less the parent's position is (0,4,0), which the yaw leaves alone and
  // the scale halves to (0,2,0).
  expectVec(child.transform().localPosition(), {0, 2, 0});
}

// The world matrix is made when asked for: read between changes, it never lags one behind.
TEST_F(TransformTest, TheWorldMatrixFollowsEveryChangeOfItselfAndItsParents) {
  GameObject& root = world().createObject("Root");
  GameObject& parent = world().createObject("Parent", &root);
  GameObject& other = world().createObject("Other");
  GameObject& child = world().createObject("Child", &parent);
  Transform& t = child.transform();
  other.transform().setPosition({-3, 7, 2});
  // The steps build on one another, so their order matters. They touch the child, its parent and
  // its grandparent, then move the child under another object and turn that one, so a stale matrix
  // at any of these levels would show.
  const std::vector<std::function<void()>> changes = {
      [&] { root.transform().setPosition({5, 0, 0}); },
      [&] { parent.transform().setLocalEulerAngles({0, 90, 0}); },
      [&] { t.setLocalPosition({0, 1, 2}); },
      [&] { root.transform().setLocalScale({2, 2, 2}); },
      [&] { t.setLocalRotation(fromEuler(30, 0, 10)); },
      [&] { t.setParent(&other.transform(), true); },
      [&] { other.transform().rotate({0, 45, 0}, Space::World); },
      [&] { t.setParent(nullptr, false); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "change " << i);
    (void)t.localToWorld();  // read before the change
    changes[i]();
    // Only this read follows the change. The checks compare it with position, rotation and scale,
    // which are asked for separately.
    const Mat4& m = t.localToWorld();
    expectVec(Vec3(m[3]), t.position());
    // A w of 0 leaves the translation out, so this is the x axis turned and scaled. The point
    // further down has w 1 and includes it.
    expectVec(Vec3(m * Vec4(1, 0, 0, 0)), t.rotation() * Vec3(t.lossyScale().x, 0, 0));
    expectVec(Vec3(m * Vec4(0, 0, 1, 0)), t.rotation() * Vec3(0, 0, t.lossyScale().z));
    expectVec(Vec3(m * Vec4(0.5f, -1, 2, 1)), t.transformPoint({0.5f, -1, 2}));
  }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
  GameObject& a = world().createObject("A");
  GameObject& b = world().createObject("B");
  a.transform().setPosition({5, 0, 0});
  a.transform().setEulerAngles({0, 90, 0});
  b.transform().setPosition({5, 0, 3});
  b.transform().setEulerAngles({10, 90, 0});

  b.transform().setParent(&a.transform());  // keep world
  expectVec(b.transform().position(), {5, 0, 3});
  // From A to B is (0,0,3) in the world. A's yaw of 90 maps its own x axis to world -z, so the
  // same offset is -3 along local x.
  expectVec(b.transform().localPosition(), {-3, 0, 0});
  expectVec(b.transform().localEulerAngles(), {10, 0, 0}, 1e-3f);

  b.transform().setParent(nullptr);  // detach keeps world too
  expectVec(b.transform().position(), {5, 0, 3});
  expectVec(b.transform().eulerAngles(), {10, 90, 0}, 1e-3f);

  b.transform().setLocalPosition({0, 0, 1});
  b.transform().setParent(&a.transform(), false);  // keep local values
  expectVec(b.transform().localPosition(), {0, 0, 1});
  // The kept local (0,0,1) is turned by A's yaw to (1,0,0) and added to A's (5,0,0).
  expectVec(b.transform().position(), {6, 0, 0});
}

TEST_F(TransformTest, ParentCannotBecomeItsOwnDescendant) {
  GameObject& a = world().createObject("A");
  GameObject& b = world().createObject("B", &a);
  // The request is ignored and both links stay as they were. A loop here would leave a walk up the
  // parents without an end.
  a.transform().setParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST_F(TransformTest, TurnsAboutOwnAndWorldAxes) {
  GameObject& o = world().createObject("O");
  o.transform().setEulerAngles({0, 90, 0});
  o.transform().rotate(Vec3{30, 0, 0});  // own pitch: nose down while facing +x
  expectVec(o.transform().forward(), {std::cos(30 * kDeg2Rad), -std::sin(30 * kDeg2Rad), 0});
  // Resets the pose so the pitch above does not carry into the next turn.
  o.transform().setEulerAngles({0, 90, 0});
  o.transform().rotate(Vec3{0, 1, 0}, 90, Space::World);
  // 90 degrees on top of the 90 already there make a half turn, so the object faces -z.
  expectVec(o.transform().forward(), {0, 0, -1});
}

TEST_F(TransformTest, FindsChildrenByPathAndObjectsByName) {
  GameObject& root = world().createObject("Root");
  GameObject& mid = world().createObject("Mid", &root);
  GameObject& leaf = world().createObject("Leaf", &mid);
  // A path given to a transform starts below it and leaves out its own name; findByPath starts
  // with the root object's name.
  EXPECT_EQ(root.transform().find("Mid/Leaf"), &leaf.transform());
  EXPECT_EQ(root.transform().find("Mid/Nope"), nullptr);
  EXPECT_EQ(world().findByPath("Root/Mid/Leaf"), &leaf);
  EXPECT_EQ(world().find("Leaf"), &leaf);
  EXPECT_EQ(leaf.path(), "Root/Mid/Leaf");
  mid.setActive(false);
  // Leaf's own flag is untouched, but an inactive parent is enough to hide it from find unless
  // inactive objects are asked for.
  EXPECT_EQ(world().find("Leaf"), nullptr);
  EXPECT_EQ(world().find("Leaf", true), &leaf);
}
