// Ray casts and capsule sweeps. Layers are read from the objects at query time, since game code
// moves objects between layers while they stay registered.

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

using physics::Entry;
using physics::EntryOf;
using physics::ToBt;
using physics::ToGlm;

namespace {

// Rays longer than this gain nothing in a level and lose precision.
constexpr float kLongestRay = 1e4f;

bool Live(const Entry& entry) { return !entry.object->IsDestroyed() && entry.object->activeInHierarchy(); }

// Whether a world point lies inside the entry's shape (such a shape is not hit by a ray from it).
bool Inside(const Entry& entry, const glm::vec3& point) {
  // The body's pose already includes the collider's centre offset but no scale, so the point lands
  // in the shape's own frame in world units and is tested against the scaled sizes.
  const btTransform& pose = entry.body->getWorldTransform();
  const glm::vec3 local = ToGlm(pose.invXform(ToBt(point)));
  return entry.spec.Scaled(entry.scale).Contains(local);
}

class LayerRayCallback : public btCollisionWorld::RayResultCallback {
 public:
  LayerRayCallback(const glm::vec3& origin, std::uint32_t layerMask) : origin_(origin), mask_(layerMask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Entry* entry = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // Rejecting here spares the exact shape test. Triggers never stop a ray, and the layer is
    // compared as a bit of the mask.
    return entry && !entry->isTrigger && Live(*entry) && (LayerBit(entry->object->layer) & mask_) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const Entry* entry = EntryOf(result.m_collisionObject);
    // Returning the current fraction unchanged leaves the ray at its length, so it goes on to
    // shapes behind the one it starts in.
    if (!entry || Inside(*entry, origin_)) return m_closestHitFraction;
    // Shrinking the fraction makes Bullet drop anything farther away, so the last accepted hit is
    // the closest. Setting m_collisionObject is what makes hasHit() true.
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return m_closestHitFraction;
  }

  btVector3 normal{0, 0, 0};

 private:
  glm::vec3 origin_;
  std::uint32_t mask_;
};

// The closest solid surface the swept shape runs into, ignoring what it moves away from.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const Entry& self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self_(self), direction_((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Entry* entry = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // Other colliders on the sweeping object are skipped too, or it would be stopped by its own
    // parts.
    return entry && entry != &self_ && entry->object != self_.object && !entry->isTrigger && Live(*entry);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? result.m_hitNormalLocal
                            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Only surfaces facing the motion count. Falling onto a floor gives -1 and is kept; sliding
    // along a wall gives about 0 and is ignored, so touching a wall does not block movement along
    // it.
    if (n.dot(direction_) > -1e-3f) return m_closestHitFraction;
    // The normal is in world space from here on, so the base class is told so and does not rotate
    // it a second time.
    result.m_hitNormalLocal = n;
    return ClosestConvexResultCallback::addSingleResult(result, true);
  }

 private:
  const Entry& self_;
  btVector3 direction_;
};

// The deepest overlap of the shape, where it stands, with a solid surface: Bullet reports every
// touching pair, and only the one the shape sinks into furthest is kept.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const Entry& self, const btCollisionObject& probe) : self_(self), probe_(probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == &probe_) return false;
    const Entry* entry = EntryOf(object);
    return entry && entry != &self_ && entry->object != self_.object && !entry->isTrigger && Live(*entry);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -point.getDistance();
    if (depth <= deepest) return 0;
    deepest = depth;
    // The normal points from the second object to the first: out of the surface when the probe is first.
    const btVector3 normal = a->getCollisionObject() == &probe_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    out = ToGlm(normal);
    return 0;
  }

  float deepest = 0;
  glm::vec3 out{0.0f};

 private:
  const Entry& self_;
  const btCollisionObject& probe_;
};

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask) const {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is refused as well. On any false return, hit is
  // left untouched.
  if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return false;
  const float reach = std::min(maxDistance, kLongestRay);
  const glm::vec3 to = origin + direction / length * reach;
  LayerRayCallback callback(origin, layerMask);
  impl_->world.rayTest(ToBt(origin), ToBt(to), callback);
  if (!callback.hasHit()) return false;

  const Entry& entry = *EntryOf(callback.m_collisionObject);
  const float fraction = callback.m_closestHitFraction;
  // The fraction is relative to the clamped reach, not to maxDistance: with maxDistance 50000 the
  // reach is 10000, and a fraction of 0.2 is a distance of 2000.
  hit.distance = fraction * reach;
  hit.point = origin + (to - origin) * fraction;
  hit.normal = glm::normalize(ToGlm(callback.normal));
  hit.collider = entry.collider;
  hit.gameObject = &entry.reportObject();
  return true;
}

SweepHit PhysicsWorld::Impl::Sweep(const Entry& self, const glm::vec3& from, const glm::vec3& delta) const {
  SweepHit out;
  const float length = glm::length(delta);
  if (length < 1e-6f) return out;
  const auto* shape = static_cast<const btConvexShape*>(self.shape.get());
  const btQuaternion rotation = self.body->getWorldTransform().getRotation();
  const btTransform start(rotation, ToBt(from));
  const btTransform end(rotation, ToBt(from + delta));
  SweepCallback callback(self, start.getOrigin(), end.getOrigin());
  world.convexSweepTest(shape, start, end, callback, 0.0f);
  out.distance = length;
  if (!callback.hasHit()) return out;
  out.hit = true;
  out.distance = callback.m_closestHitFraction * length;
  out.normal = ToGlm(callback.m_hitNormalWorld);
  out.point = ToGlm(callback.m_hitPointWorld);
  return out;
}

Overlap PhysicsWorld::Impl::DeepestOverlap(const Entry& self, const glm::vec3& at) {
  btCollisionObject probe;
  probe.setCollisionShape(self.shape.get());
  probe.setWorldTransform(btTransform(self.body->getWorldTransform().getRotation(), ToBt(at)));
  OverlapCallback callback(self, probe);
  world.contactTest(&probe, callback);
  Overlap overlap;
  overlap.depth = callback.deepest;
  overlap.normal = callback.out;
  return overlap;
}

}  // namespace engine
