#pragma once
// Finds this step's trigger overlaps, after the bodies wrote their poses: riding triggers move
// to their transforms, Bullet's narrow phase runs on the pairs that hold a trigger (a contact
// at distance <= 0 is an overlap), a fast trigger is swept along its step's motion (so it does
// not pass through a thin ring or wall unseen), and a riding trigger below a height field
// touches it. Its lists are kept from pass to pass, so a step allocates nothing.
#include <btBulletCollisionCommon.h>

#include <utility>
#include <vector>

#include "engine/core/Transform.h"

namespace eng {

class ColliderProxy;
class PhysicsScene;
class TerrainCollider;
class TriggerTracker;

class TriggerPass {
 public:
  void run(PhysicsScene& scene, TriggerTracker& out);

  // One riding trigger's motion over the step, and the box it sweeps through (with room to
  // spare: the box only picks which objects get the exact swept test).
  struct RiderSweep {
    ColliderProxy* rider;
    const btConvexShape* shape;
    btTransform from, to;
    btVector3 boxMin, boxMax;
  };
  // A height field as this pass sees it: its collider and the way into its grid, found once.
  struct TerrainView {
    ColliderProxy* proxy;
    const TerrainCollider* collider;  // null when the proxy's collider is no height field
    Transform::WorldToLocal toLocal;
  };

 private:
  static void placeRiders(PhysicsScene& scene);
  static void fromContacts(PhysicsScene& scene, TriggerTracker& out);
  void fromMotion(PhysicsScene& scene, TriggerTracker& out);
  void viewTerrains(const PhysicsScene& scene);
  const TerrainView* terrainOf(const btCollisionObject* object) const;
  void sweepRiders(PhysicsScene& scene, TriggerTracker& out);

  std::vector<TerrainView> terrains_;
  std::vector<RiderSweep> sweeps_;  // of one body's riders
  std::vector<btCollisionObject*> near_;
  std::vector<std::pair<const btCollisionObject*, int>> hits_;
};

}  // namespace eng
