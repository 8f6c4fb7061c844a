// Colliders: compounds under one body, scale, static meshes, contacts filtered by the layer
// matrix at run time, and rays.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace eng;
using physics_test::PhysicsFixture;
using physics_test::TriggerJournal;
using Calls = std::vector<std::string>;

namespace {

class ColliderTest : public PhysicsFixture {
 protected:
  // A body with a 2 m wide deck and a leg hanging 1 m below its right end: a compound.
  GameObject& table(const Vec3& at) {
    GameObject& t = make("Table", at);
    // Only the parent gets a body. The deck and the leg carry colliders alone and find the body
    // through their parent.
    body(t);
    GameObject& deck = make("Deck", at, &t);
    box(deck, {2, 0.2f, 1});
    // The deck reaches 0.1 below its centre. The leg is 1 tall and centred 0.6 below, so its top
    // just touches the deck's underside; it spans x from 0.8 to 1.0, flush with the deck's end.
    GameObject& leg = make("Leg", at + Vec3{0.9f, -0.6f, 0}, &t);
    box(leg, {0.2f, 1, 0.2f});
    return t;
  }
};

TEST_F(ColliderTest, CollidersUnderOneBodyMoveAsOneCompound) {
  ground();
  GameObject& t = table({0, 3, 0});
  Rigidbody* rb = t.getComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(object("Table/Leg").getComponent<BoxCollider>()->attachedRigidbody(), rb);
  steps(250);
  // The leg lands first and the deck tips over onto the ground; nothing sinks in.
  const float lowestDeck = object("Table/Deck").transform().position().y;
  EXPECT_GT(lowestDeck, 0.05f);
  EXPECT_LT(lowestDeck, 1.2f);
  EXPECT_GT(object("Table/Leg").transform().position().y, 0.05f);
  // The two parts must keep their starting distance, about 1.08, however the table lands. A larger
  // difference would mean that they moved separately.
  EXPECT_NEAR(glm::distance(object("Table/Leg").transform().position(),
                            object("Table/Deck").transform().position()),
              glm::length(Vec3{0.9f, -0.6f, 0}), 1e-3f);
}

TEST_F(ColliderTest, ATriggerAndARayNameThePartOfACompoundTheyMeet) {
  GameObject& t = table({0, 3, 0});
  // Keeps gravity from moving the table, so the heights below hold: the deck fills y 2.9 to 3.1
  // and the leg 1.9 to 2.9.
  t.getComponent<Rigidbody>()->setKinematic(true);
  GameObject& trap = make("Trap", {0.9f, 2.3f, 0});  // around the leg's foot only
  box(trap, {0.5f, 0.3f, 0.5f}, true);
  TriggerJournal& log = journal(trap);
  steps(1);
  EXPECT_EQ(log.calls, Calls({"enter Leg/Untagged"}));
  // Straight down at x = 0.9 the deck lies above the leg, so the deck is hit first, at its top: 3
  // + 0.1 = 3.1.
  auto hit = Physics::raycast(world(), {0.9f, 10, 0}, -kUp);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Deck");
  EXPECT_NEAR(hit->point.y, 3.1f, 1e-3f);
  EXPECT_EQ(hit->rigidbody, t.getComponent<Rigidbody>());
  // At y = 2.3 the ray passes under the deck and meets the side of the leg that faces -z.
  hit = Physics::raycast(world(), {0.9f, 2.3f, -5}, kForward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Leg");
  EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
}

TEST_F(ColliderTest, ShapesScaleWithTheObjectsWorldScale) {
  GameObject& parent = make("Big", {0, 0, 0});
  // The radius is in the ball's own units, so the parent's scale of 2 makes it 2 in the world: a
  // ray coming from x = 10 stops at x = 2.
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& ball = make("Ball", {0, 0, 0}, &parent);
  ball.addComponent<SphereCollider>().setRadius(1);
  steps(1);
  auto hit = Physics::raycast(world(), {10, 0, 0}, -kRight);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 2, 1e-3f);
  parent.transform().setLocalScale({3, 3, 3});
  // The collider already exists when the scale changes; a step is run before the next ray so that
  // its shape can follow.
  steps(1);
  hit = Physics::raycast(world(), {10, 0, 0}, -kRight);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 3, 1e-3f);
}

TEST_F(ColliderTest, ABallRollsDownAStaticMeshRamp) {
  GameObject& ramp = make("Ramp", {0, 0, 0});
  // Two triangles share the diagonal from corner 0 to corner 2. Together they form a plane that
  // falls from y = 5 at z = -5 to y = 0 at z = 5.
  ASSERT_TRUE(ramp.addComponent<MeshCollider>().setMesh(
      {{-5, 5, -5}, {5, 5, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3}));
  GameObject& ball = make("Ball", {0, 5.5f, -3});
  ball.addComponent<SphereCollider>().setRadius(0.5f);
  body(ball);
  steps(60);
  EXPECT_GT(ball.transform().position().z, -2.5f);                    // down the slope towards +z
  // The ramp drops 5 over a length of 10 and stands at 2.5 in the middle. At the ball's start, z =
  // -3, this gives 4, so the ball begins above the surface.
  const float surface = 2.5f - 0.5f * ball.transform().position().z;  // y of the ramp there
  EXPECT_GT(ball.transform().position().y, surface + 0.3f);           // resting on it, not through
}

TEST_F(ColliderTest, TheLayerMatrixSwitchesContactsAtRunTime) {
  GameObject& floor = ground();
  floor.setLayer(9);
  GameObject& crate = make("Crate", {0, 0.5f, 0});
  crate.setLayer(8);
  box(crate, {1, 1, 1});
  body(crate);
  steps(20);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  Physics::ignoreLayerCollision(world(), 8, 9);
  steps(1);
  // Measured after the first step without the floor, so the drop below comes entirely from steps
  // in which the pair is ignored.
  const float y = crate.transform().position().y;
  steps(10);
  EXPECT_LT(crate.transform().position().y, y - 0.1f);  // the floor no longer holds it
  // The last argument turns the contact back on. The crate is lifted and its velocity cleared,
  // since it has sunk into the floor and would otherwise carry its falling speed into the landing.
  Physics::ignoreLayerCollision(world(), 8, 9, false);
  crate.transform().setPosition({0, 0.6f, 0});
  crate.getComponent<Rigidbody>()->setVelocity(Vec3{0});
  steps(20);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

// The parameter chooses how the support goes away: true disables the floor's collider, false moves
// the floor 10 m down.
class SleeperTest : public ColliderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SleeperTest, ABodyAsleepOnAFloorThatGoesAwayOrMovesFalls) {
  const bool disable = GetParam();
  GameObject& floor = ground();
  GameObject& crate = make("Crate", {0, 0.5f, 0});
  box(crate, {1, 1, 1});
  Rigidbody& rb = body(crate);
  steps(200);
  // Fatal, because a body that is still awake would fall in any case and the test would prove
  // nothing about waking it.
  ASSERT_TRUE(rb.isSleeping());
  if (disable)
    floor.getComponent<BoxCollider>()->setEnabled(false);
  else
    floor.transform().setPosition({0, -10, 0});
  steps(20);
  EXPECT_FALSE(rb.isSleeping());
  // A body left asleep would hang at its resting height of 0.5.
  EXPECT_LT(crate.transform().position().y, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(FloorGoes, SleeperTest, ::testing::Bool());

TEST_F(ColliderTest, RaysKeepToTheirLayerMaskAndSkipTriggersUnlessAsked) {
  GameObject& near = make("Near", {0, 0, 5});
  near.setLayer(3);
  box(near, {2, 2, 1});
  GameObject& trigger = make("Gate", {0, 0, 3});
  box(trigger, {2, 2, 1}, true);
  GameObject& far = make("Far", {0, 0, 10});
  far.addComponent<CapsuleCollider>().setDirection(CapsuleCollider::X);
  auto name = [&](std::optional<RaycastHit> h) {
    return h ? h->collider->gameObject().name() : "-";
  };
  EXPECT_EQ(name(Physics::raycast(world(), {0, 0, 0}, kForward)), "Near");
  // The mask has every bit set except that of layer 3, so the ray goes through Near and on to the
  // capsule behind it.
  EXPECT_EQ(name(Physics::raycast(world(), {0, 0, 0}, kForward, 100, ~(1u << 3))), "Far");
  // With triggers asked for, Gate is the nearest: its front face is at 3 - 0.5 = 2.5, ahead of
  // Near's at 4.5.
  EXPECT_EQ(name(Physics::raycast(world(), {0, 0, 0}, kForward, 100, ~0u, true)), "Gate");
  // A ray of length 4 ends before Near's face at 4.5, and the trigger it crosses does not count.
  EXPECT_EQ(name(Physics::raycast(world(), {0, 0, 0}, kForward, 4)), "-");
  auto hit = Physics::raycast(world(), {0, 0, 0}, kForward);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

}  // namespace
