// The physics components as scene files set them up, and objects leaving mid-overlap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RagdollJoint.h"

using namespace eng;
using physics_test::PhysicsFixture;
using physics_test::TriggerJournal;
using Calls = std::vector<std::string>;

namespace {

class PhysicsSceneFileTest : public PhysicsFixture {};

// The gate is 0.5 m thick around z = 3, so it fills z = 2.75 to 3.25. The nose sphere starts at z
// = 1 with radius 0.25 and has to travel more than 1.5 m to meet it. Tests count steps against
// these numbers, so moving or resizing the gate, nose or hull changes what they must expect.
const char* kCourse = R"({"objects": [
  {"name": "Gate", "tag": "Checkpoint", "position": [0, 0, 3],
   "components": [{"type": "BoxCollider", "size": [4, 4, 0.5], "isTrigger": true},
                  {"type": "TriggerJournal"}]},
  {"name": "Flyer", "layer": 8, "position": [0, 0, 0],
   "components": [{"type": "Rigidbody", "useGravity": false, "freezeRotation": true, "mass": 70},
                  {"type": "HoldVelocity"}],
   "children": [
     {"name": "Nose", "layer": 8, "position": [0, 0, 1],
      "components": [{"type": "SphereCollider", "radius": 0.25, "isTrigger": true},
                     {"type": "TriggerJournal"}]},
     {"name": "Hull", "layer": 8,
      "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": 2}]},
     {"name": "Arm", "layer": 8, "position": [1, 0, 0],
      "components": [{"type": "Rigidbody", "isKinematic": true},
                     {"type": "BoxCollider", "size": [1, 0.2, 0.2], "enabled": false}],
      "children": [
        {"name": "Hand", "layer": 8, "position": [1.6, 0, 0],
         "components": [{"type": "Rigidbody", "isKinematic": true},
                        {"type": "RagdollJoint", "jointType": 0, "connectedBody": {"ref": "Flyer/Arm"},
                         "anchor": [-0.1, 0, 0], "axis": [0, 0, 1], "lowLimit": -30, "highLimit": 60}]}
      ]}
   ]}
]})";

TEST_F(PhysicsSceneFileTest, ABodyWithSensorsAndAJointLoadsFromAFileAndFlies) {
  spawn(kCourse);
  GameObject& flyer = object("Flyer");
  // The speed goes into HoldVelocity, not the body, because that component overwrites the body's
  // velocity in every physics-step hook. Its default is zero, so without this line the flyer would
  // stay where it is.
  flyer.getComponent<physics_test::HoldVelocity>()->velocity = {0, 0, 20};
  Rigidbody* rb = flyer.getComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass(), 70);
  EXPECT_TRUE(rb->freezeRotation());
  auto* joint = object("Flyer/Arm/Hand").getComponent<RagdollJoint>();
  EXPECT_EQ(joint->jointType, JointType::Hinge);
  EXPECT_EQ(joint->connectedBody.get(), object("Flyer/Arm").getComponent<Rigidbody>());
  // Hull has no body of its own, so its collider has to attach to the one on its parent.
  EXPECT_EQ(object("Flyer/Hull").getComponent<Collider>()->attachedRigidbody(), rb);
  steps(5);  // 2 m: the nose is in the gate
  // At 20 m/s a 0.02 s step covers 0.4 m, so five steps bring the nose from z = 1 to z = 3, the
  // middle of the gate. The hull's capsule lies along z and its front has reached at least z =
  // 2.9, past the near face at 2.75, which gives the gate its second entry.
  EXPECT_EQ(object("Flyer/Nose").getComponent<TriggerJournal>()->calls,
            Calls({"enter Gate/Checkpoint"}));
  // Both the nose sensor and the hull met the gate.
  EXPECT_EQ(object("Gate").getComponent<TriggerJournal>()->enters(), 2);
  // Another 2 m puts the nose at z = 5, its rear at 4.75 and clear of the far face at 3.25.
  steps(5);
  EXPECT_EQ(object("Flyer/Nose").getComponent<TriggerJournal>()->calls,
            Calls({"enter Gate/Checkpoint", "exit Gate/Checkpoint"}));
  // The kinematic limbs ride along, taking their transform's pose at each next step.
  EXPECT_NEAR(object("Flyer/Arm/Hand").getComponent<Rigidbody>()->pose().position.z,
              flyer.transform().position().z - 20 * kDt, 1e-4f);
}

TEST_F(PhysicsSceneFileTest, AMeshColliderReadsItsTrianglesFromADataFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(WS_BINARY_DIR) / "physics-test-content";
  fs::create_directories(dir);
  // The stream is a temporary, closed at the end of this statement, so the file is complete on
  // disk before the collider reads it.
  std::ofstream(dir / "floor.json")
      << R"({"vertices": [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5]],
                                          "triangles": [0, 2, 1, 0, 3, 2]})";
  WorldOptions o = defaultOptions();
  o.contentDir = dir.string();
  // The content folder is an option of the world, so the world is made anew with it before
  // anything is spawned; "floor.json" is then found relative to that folder.
  makeWorld(o);
  spawn(R"({"objects": [{"name": "Floor", "position": [0, 1, 0],
            "components": [{"type": "MeshCollider", "source": "floor.json"}]}]})");
  // Counts indices, not triangles: two triangles of three corners give 6.
  EXPECT_EQ(object("Floor").getComponent<MeshCollider>()->triangles().size(), 6u);
  // The file's vertices lie at y = 0 and the object at y = 1, so a hit at 1 shows that the
  // transform is applied. The ray comes down at x = z = 2, on the diagonal both triangles share,
  // and their winding makes the normal point up.
  auto hit = Physics::raycast(world(), {2, 10, 2}, -kUp);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
  // A vertex no float holds, or an index that is not a whole number, refuses the file whole.
  const char* kBadFiles[] = {
      R"({"vertices": [[0, 0, 0], [1e39, 0, 0], [0, 0, 1]], "triangles": [0, 1, 2]})",
      R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 2.5]})"};
  for (const char* file : kBadFiles) {
    SCOPED_TRACE(file);
    std::ofstream(dir / "bad.json") << file;
    // Cleared on each pass, or the message left by the first file would satisfy the check for the
    // second.
    log.clear();
    GameObject& bad = spawn(R"({"objects": [{"name": "Bad",
            "components": [{"type": "MeshCollider", "source": "bad.json"}]}]})");
    // A refused file does not stop the spawn: the object and its collider exist, but the collider
    // holds no triangles, not even the readable part.
    EXPECT_TRUE(bad.getComponent<MeshCollider>()->triangles().empty());
    EXPECT_TRUE(log.contains("cannot read bad.json"));
    world().destroy(bad);
    frames(1);
  }
}

TEST_F(PhysicsSceneFileTest, ColliderDimensionsMustBeFiniteAndNotNegative) {
  struct Bad {
    const char* component;
    const char* mustMention;
  };
  // Each entry pairs a component with the "Type.field" text its error has to contain. 1e39 is a
  // valid JSON number that fits a double but exceeds the largest float, about 3.4e38, so it stands
  // for a value that is not finite once stored.
  const Bad kBad[] = {
      {R"({"type": "SphereCollider", "radius": -0.5})", "SphereCollider.radius"},
      {R"({"type": "SphereCollider", "radius": 1e39})", "SphereCollider.radius"},
      {R"({"type": "BoxCollider", "size": [1, -1, 1]})", "BoxCollider.size"},
      {R"({"type": "CapsuleCollider", "height": -2})", "CapsuleCollider.height"},
      {R"({"type": "CapsuleCollider", "radius": -0.1})", "CapsuleCollider.radius"},
      {R"({"type": "SphereCollider", "isTrigger": true, "center": [1e39, 0, 0]})", "SphereCollider.center"},
      {R"({"type": "TerrainCollider", "countX": 2, "countZ": 2, "heights": [0, 0, 0, 0], "cell": [-1, 1]})",
       "TerrainCollider.cell"},
  };
  for (const Bad& b : kBad) {
    SCOPED_TRACE(b.component);
    const std::string scene =
        std::string(R"({"objects": [{"name": "Thing", "components": [)") + b.component + "]}]}";
    // Taken before the load so that the last check of the pass can tell whether a refused scene
    // left a half-built object behind.
    const size_t before = world().objectCount();
    EXPECT_EQ(world().instantiateJson(nlohmann::json::parse(scene), "inline"), nullptr);
    const std::string& err = world().lastLoadError();
    EXPECT_NE(err.find("'Thing'"), std::string::npos) << err;
    EXPECT_NE(err.find(b.mustMention), std::string::npos) << err;
    EXPECT_EQ(world().objectCount(), before);
  }
  // Zero sizes stay allowed: a point sensor, a flat box.
  spawn(R"({"objects": [{"name": "Flat", "components": [{"type": "BoxCollider", "size": [4, 0, 4]},
                                                       {"type": "SphereCollider", "radius": 0}]}]})");
}

TEST_F(PhysicsSceneFileTest, AnObjectDestroyedMidOverlapLeavesWithoutAnExit) {
  spawn(kCourse);
  object("Flyer").getComponent<physics_test::HoldVelocity>()->velocity = {0, 0, 20};
  steps(5);
  TriggerJournal* nose = object("Flyer/Nose").getComponent<TriggerJournal>();
  // Stops the test unless the overlap has begun; without an entry, a missing exit would prove
  // nothing.
  ASSERT_EQ(nose->enters(), 1);
  world().destroy(object("Gate"));
  steps(20);
  // Twenty more steps carry the nose 8 m on, far beyond where the gate stood, and still no exit is
  // recorded. This has to be read before the flyer is destroyed, since the journal belongs to one
  // of its children.
  EXPECT_EQ(nose->calls, Calls({"enter Gate/Checkpoint"}));
  world().destroy(object("Flyer"));  // a body with parts, a rider and a jointed child
  steps(2);
  EXPECT_EQ(world().find("Flyer"), nullptr);
}

}  // namespace
