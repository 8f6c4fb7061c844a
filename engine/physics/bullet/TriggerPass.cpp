#include "engine/physics/bullet/TriggerPass.h"

#include <vector>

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
  SweepHits(const CollisionTag& self, const LayerMatrix& layers) : self(self), layers(layers) {}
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
  std::vector<std::pair<const btCollisionObject*, int>> hits;
};

bool belowTerrain(const ColliderProxy& terrain, const btVector3& worldPoint) {
  const auto* tc = dynamic_cast<const TerrainCollider*>(&terrain.collider());
  if (!tc) return false;
  const Vec3 local = tc->transform().inverseTransformPoint(toVec3(worldPoint)) - tc->center();
  const auto h = tc->localHeightAt(local.x, local.z);
  return h && local.y < *h;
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
    if (b->body().getBroadphaseHandle()) world.updateSingleAabb(&b->body());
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

void TriggerPass::fromMotion(PhysicsScene& scene, TriggerTracker& out) {
  const LayerMatrix& layers = scene.system().layers();
  const float maxJump = scene.system().maxSweepDistance();
  for (const auto& body : scene.bodies()) {
    for (ColliderProxy* p : body->riders) {
      const btCollisionObject* obj = p->object();
      if (!obj) continue;
      const btTransform& to = obj->getWorldTransform();
      const float moved = (to.getOrigin() - p->sweepFrom.getOrigin()).length();
      if (p->hasSweepFrom && p->shape().convex() && moved > 0.5f * p->shape().minExtent &&
          moved <= maxJump) {
        SweepHits hits(p->tag(), layers);
        auto* shape = static_cast<const btConvexShape*>(p->shape().shape.get());
        scene.dynamics().convexSweepTest(shape, p->sweepFrom, to, hits, 0);
        for (auto [hitObject, part] : hits.hits)
          if (ColliderProxy* other = PhysicsScene::colliderAt(hitObject, part))
            out.add(p->id(), other->id());
      }
      p->sweepFrom = to;
      p->hasSweepFrom = true;
      for (ColliderProxy* t : scene.terrains())
        if (p->tag().mayPairWith(t->tag()) && layers.collides(p->tag().layer(), t->tag().layer()) &&
            belowTerrain(*t, to.getOrigin()))
          out.add(p->id(), t->id());
    }
  }
}

}  // namespace eng
