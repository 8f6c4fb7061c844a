#include "engine/physics/bullet/TriggerPass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <LinearMath/btTransformUtil.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/PhysicsDispatcher.h"
#include "engine/physics/bullet/PhysicsScene.h"
#include "engine/physics/bullet/TriggerTracker.h"

namespace eng {
namespace {

// Every object a trigger's swept shape meets on the way, not only the nearest.
struct SweepHits : btCollisionWorld::ConvexResultCallback {
  SweepHits(const CollisionTag& self, const LayerMatrix& layers,
            std::vector<std::pair<const btCollisionObject*, int>>& hits)
      : self(self), layers(layers), hits(hits) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const CollisionTag* t =
        CollisionTag::of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return t && self.mayPairWith(*t) && layers.collides(self.layer(), t->layer());
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    hits.emplace_back(r.m_hitCollisionObject,
                      r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    return m_closestHitFraction;  // left at 1: keep looking
  }
  const CollisionTag& self;
  const LayerMatrix& layers;
  std::vector<std::pair<const btCollisionObject*, int>>& hits;
};

// Everything whose bounds meet a box: the candidates for the sweeps of one body's riders.
struct BoxCandidates : btBroadphaseAabbCallback {
  explicit BoxCandidates(std::vector<btCollisionObject*>& objects) : objects(objects) {}
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<btCollisionObject*>& objects;
};

constexpr btScalar kSweepBoxSlack = 0.1f;  // m

bool boxesMeet(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin, const btVector3& bMax) {
  return aMin.x() <= bMax.x() && bMin.x() <= aMax.x() && aMin.y() <= bMax.y() && bMin.y() <= aMax.y() &&
         aMin.z() <= bMax.z() && bMin.z() <= aMax.z();
}

}  // namespace

void TriggerPass::run(PhysicsScene& scene, TriggerTracker& out) {
  placeRiders(scene);
  fromContacts(scene, out);
  fromMotion(scene, out);
}

void TriggerPass::placeRiders(PhysicsScene& scene) {
  for (const auto& b : scene.bodies())
    for (ColliderProxy* p : b->riders) p->followTransform();
  // Bodies and riders moved since Bullet's last look: refresh their bounds and the pairs.
  // Nothing else has moved since the step refreshed everything.
  btDiscreteDynamicsWorld& world = scene.dynamics();
  for (const auto& b : scene.bodies()) {
    // A body without solid parts pairs with nothing (a rag-doll limb riding along asleep).
    if (!b->parts.empty() && b->body().getBroadphaseHandle()) world.updateSingleAabb(&b->body());
    for (ColliderProxy* p : b->riders)
      if (p->object() && p->object()->getBroadphaseHandle()) world.updateSingleAabb(p->object());
  }
  scene.broadphase().calculateOverlappingPairs(&scene.dispatcher());
}

void TriggerPass::fromContacts(PhysicsScene& scene, TriggerTracker& out) {
  PhysicsDispatcher& dispatcher = scene.dispatcher();
  const btDispatcherInfo& info = scene.dynamics().getDispatchInfo();
  btBroadphasePairArray& pairs =
      scene.broadphase().getOverlappingPairCache()->getOverlappingPairArray();
  btManifoldArray manifolds;
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!CollisionTag::of(o0)->trigger && !CollisionTag::of(o1)->trigger) continue;
    if (!dispatcher.layersAllow(pair)) continue;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (!pair.m_algorithm) continue;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) {
      const btPersistentManifold& man = *manifolds[m];
      for (int k = 0; k < man.getNumContacts(); ++k) {
        const btManifoldPoint& pt = man.getContactPoint(k);
        if (pt.getDistance() > 0) continue;
        ColliderProxy* a = PhysicsScene::colliderAt(man.getBody0(), pt.m_index0);
        ColliderProxy* b = PhysicsScene::colliderAt(man.getBody1(), pt.m_index1);
        if (a && b) out.add(a->id(), b->id());
      }
    }
  }
}

// ---------------------------------------------------------------- sweeps and height fields

namespace {

TriggerPass::RiderSweep sweepOf(ColliderProxy& rider, const btTransform& from, const btTransform& to) {
  TriggerPass::RiderSweep s{&rider, static_cast<const btConvexShape*>(rider.shape().shape.get()), from, to, {}, {}};
  // As Bullet's own sweep bounds the shape: turned as at the start, grown for the turn on the way.
  btVector3 linear, angular, lo, hi;
  btTransformUtil::calculateVelocity(from, to, 1, linear, angular);
  btTransform turn = btTransform::getIdentity();
  turn.setRotation(from.getRotation());
  s.shape->calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1, lo, hi);
  const btVector3 slack(kSweepBoxSlack, kSweepBoxSlack, kSweepBoxSlack);
  s.boxMin = from.getOrigin();
  s.boxMin.setMin(to.getOrigin());
  s.boxMax = from.getOrigin();
  s.boxMax.setMax(to.getOrigin());
  s.boxMin += lo - slack;
  s.boxMax += hi + slack;
  return s;
}

// In the height field's grid frame: x and z along the grid, y up from its base.
Vec3 gridPoint(const TriggerPass::TerrainView& t, const btVector3& world) {
  return t.toLocal(toVec3(world)) - t.collider->center();
}

bool belowTerrain(const TriggerPass::TerrainView& t, const btVector3& worldPoint) {
  if (!t.collider) return false;
  const Vec3 local = gridPoint(t, worldPoint);
  const auto h = t.collider->localHeightAt(local.x, local.z);
  return h && local.y < *h;
}

// Whether a sweep's box passes wholly above the height field under it (the grid's own cells
// and one more round them, as Bullet gathers them): then none of its triangles can be met, and
// the dearest test of the pass is left out. A box reaching outside the grid is always tested.
bool passesAbove(const TriggerPass::TerrainView& t, const TriggerPass::RiderSweep& s) {
  const TerrainCollider* tc = t.collider;
  if (!tc || !tc->valid()) return false;
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (int i = 0; i < 8; ++i) {
    const btVector3 corner(i & 1 ? s.boxMax.x() : s.boxMin.x(), i & 2 ? s.boxMax.y() : s.boxMin.y(),
                           i & 4 ? s.boxMax.z() : s.boxMin.z());
    const Vec3 p = gridPoint(t, corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float x0 = std::floor(lo.x / tc->cell().x) - 1, x1 = std::ceil(hi.x / tc->cell().x) + 1;
  const float z0 = std::floor(lo.z / tc->cell().y) - 1, z1 = std::ceil(hi.z / tc->cell().y) + 1;
  const auto lastX = static_cast<float>(tc->countX() - 1), lastZ = static_cast<float>(tc->countZ() - 1);
  // Written so that NaN fails too: it must never become an index.
  if (!(x0 >= 0 && z0 >= 0 && x1 <= lastX && z1 <= lastZ)) return false;
  const std::vector<float>& h = tc->heights();
  const auto width = static_cast<size_t>(tc->countX());
  float top = std::numeric_limits<float>::lowest();
  for (auto z = static_cast<size_t>(z0); z <= static_cast<size_t>(z1); ++z)
    for (auto x = static_cast<size_t>(x0); x <= static_cast<size_t>(x1); ++x) top = std::max(top, h[z * width + x]);
  return lo.y > top + kSweepBoxSlack;
}

}  // namespace

void TriggerPass::viewTerrains(const PhysicsScene& scene) {
  terrains_.clear();
  for (ColliderProxy* t : scene.terrains()) {
    const auto* tc = dynamic_cast<const TerrainCollider*>(&t->collider());
    terrains_.push_back({t, tc, tc ? tc->transform().worldToLocal() : Transform::WorldToLocal{}});
  }
}

const TriggerPass::TerrainView* TriggerPass::terrainOf(const btCollisionObject* object) const {
  for (const TerrainView& t : terrains_)
    if (t.proxy->object() == object) return &t;
  return nullptr;
}

void TriggerPass::fromMotion(PhysicsScene& scene, TriggerTracker& out) {
  const LayerMatrix& layers = scene.system().layers();
  const float maxJump = scene.system().maxSweepDistance();
  viewTerrains(scene);
  for (const auto& body : scene.bodies()) {
    sweeps_.clear();
    for (ColliderProxy* p : body->riders) {
      const btCollisionObject* obj = p->object();
      if (!obj) continue;
      const btTransform& to = obj->getWorldTransform();
      const float moved = (to.getOrigin() - p->sweepFrom.getOrigin()).length();
      if (p->hasSweepFrom && p->shape().convex() && moved > 0.5f * p->shape().minExtent &&
          moved <= maxJump)
        sweeps_.push_back(sweepOf(*p, p->sweepFrom, to));
      p->sweepFrom = to;
      p->hasSweepFrom = true;
      for (const TerrainView& t : terrains_)
        if (p->tag().mayPairWith(t.proxy->tag()) && layers.collides(p->tag().layer(), t.proxy->tag().layer()) &&
            belowTerrain(t, to.getOrigin()))
          out.add(p->id(), t.proxy->id());
    }
    sweepRiders(scene, out);
  }
}

// The riders of one body move together: one look into the broadphase finds what any of them
// may meet, then each rider is swept exactly against the objects near its own path.
void TriggerPass::sweepRiders(PhysicsScene& scene, TriggerTracker& out) {
  if (sweeps_.empty()) return;
  btVector3 lo = sweeps_[0].boxMin, hi = sweeps_[0].boxMax;
  for (const RiderSweep& s : sweeps_) {
    lo.setMin(s.boxMin);
    hi.setMax(s.boxMax);
  }
  near_.clear();
  BoxCandidates near(near_);
  scene.broadphase().aabbTest(lo, hi, near);
  const LayerMatrix& layers = scene.system().layers();
  for (const RiderSweep& s : sweeps_) {
    hits_.clear();
    SweepHits hits(s.rider->tag(), layers, hits_);
    for (btCollisionObject* other : near_) {
      const btBroadphaseProxy* proxy = other->getBroadphaseHandle();
      if (!proxy || !boxesMeet(s.boxMin, s.boxMax, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
      if (!hits.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) continue;
      const TerrainView* terrain = terrainOf(other);
      if (terrain && passesAbove(*terrain, s)) continue;
      btCollisionWorld::objectQuerySingle(s.shape, s.from, s.to, other, other->getCollisionShape(),
                                          other->getWorldTransform(), hits, 0);
    }
    for (auto [hitObject, part] : hits_)
      if (ColliderProxy* other = PhysicsScene::colliderAt(hitObject, part))
        out.add(s.rider->id(), other->id());
  }
}

}  // namespace eng
