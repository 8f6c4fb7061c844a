#pragma once
// Finds this step's trigger overlaps, after the bodies wrote their poses: riding triggers move
// to their transforms, Bullet's narrow phase runs on the pairs that hold a trigger (a contact
// at distance <= 0 is an overlap), a fast trigger is swept along its step's motion (so it does
// not pass through a thin ring or wall unseen), and a riding trigger below a height field
// touches it.
namespace eng {

class PhysicsScene;
class TriggerTracker;

class TriggerPass {
 public:
  static void run(PhysicsScene& scene, TriggerTracker& out);

 private:
  static void placeRiders(PhysicsScene& scene);
  static void fromContacts(PhysicsScene& scene, TriggerTracker& out);
  static void fromMotion(PhysicsScene& scene, TriggerTracker& out);
};

}  // namespace eng
