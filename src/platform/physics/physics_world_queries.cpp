// The queries of PhysicsWorld: rays, sphere casts and sphere overlaps with layer masks.

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/exact_box_ray.hpp"
#include "platform/physics/finite_check.hpp"
#include "platform/physics/physics_world_bullet.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform {
namespace {

// Bullet is single precision: keep casts within a range it resolves well.
constexpr float kLongestCast = 100000.0f;

// Decides what a query may hit, in two stages. AcceptsObject and AcceptsProxy reject whole Bullet
// objects before their shapes are tested; AcceptsCollider then judges the collider a hit resolves
// to. The second stage is needed because one body object can carry several colliders, each with
// its own layer. The callbacks below hold these rules by reference, so the rules must outlive
// them.
struct QueryRules {
  const PhysicsWorld& world;
  std::uint32_t mask;
  bool triggers;
  const Transform* ignore;
  bool staticOnly;
  bool skipFixedMeshes;

  bool AcceptsObject(const btCollisionObject* object) const {
    const int kind = object->getUserIndex();
    if (kind == PhysicsWorld::Bullet::kColliderObject) {
      const auto* collider = static_cast<const Collider*>(object->getUserPointer());
      // Concave shapes without a rigid body are dropped here, before the costly test against their
      // triangles.
      if (skipFixedMeshes && object->getCollisionShape()->isConcave() && collider && !collider->attachedRigidbody()) {
        return false;
      }
      return AcceptsCollider(collider);
    }
    // No layer test for a body here: its colliders may sit on different layers, so the mask is
    // applied to each hit in AcceptsCollider.
    if (kind == PhysicsWorld::Bullet::kBodyObject) {
      if (staticOnly) return false;
      const auto* body = static_cast<const RigidBody*>(object->getUserPointer());
      return !ignore || !body->transform().IsChildOf(*ignore);
    }
    return false;
  }

  bool AcceptsCollider(const Collider* collider) const {
    if (!collider || collider->destroyed()) return false;
    if (collider->isTrigger() && !triggers) return false;
    if (!(LayerBit(collider->gameObject().layer()) & mask)) return false;
    return !ignore || !collider->transform().IsChildOf(*ignore);
  }

  bool AcceptsProxy(const btBroadphaseProxy* proxy) const {
    return AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
};

// For a compound shape Bullet reports the child's index in m_triangleIndex. With no shape
// information, -1 makes ColliderOf fall back to a body's first collider.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Keeps only the closest accepted hit. hit.collider stays null when nothing was accepted, which is
// how the callers tell a miss; they also fill in hit.distance, since only the fraction along the
// ray is known here.
struct NearestRay final : btCollisionWorld::RayResultCallback {
  const QueryRules& rules;
  btVector3 from, to;
  RaycastHit hit;

  NearestRay(const QueryRules& rules, const btVector3& from, const btVector3& to) : rules(rules), from(from), to(to) {}

  // Replaces Bullet's own test of collision groups and masks, so a query goes by its filter and
  // not by what the objects collide with in the simulation.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return rules.AcceptsProxy(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* collider = rules.world.ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    // Returning the unchanged fraction for a rejected hit keeps the ray at its present length, so
    // an accepted collider behind the rejected one can still be found.
    if (!rules.AcceptsCollider(collider) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    // Bullet gives some normals in the object's local space; those are turned by the object's
    // rotation to make them world normals.
    const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btVector3 point;
    point.setInterpolate3(from, to, r.m_hitFraction);
    hit.point = FromBullet(point);
    hit.normal = FromBullet(normal.normalized());
    hit.collider = collider;
    return r.m_hitFraction;
  }
};

// Collects every accepted hit with its fraction, in whatever order Bullet finds them, and may hold
// several for one collider. RaycastAll sorts and thins them out. m_closestHitFraction is never
// lowered, because that would cut the ray short and lose the hits farther on.
struct EveryRay final : btCollisionWorld::RayResultCallback {
  const QueryRules& rules;
  btVector3 from, to;
  std::vector<std::pair<float, RaycastHit>> hits;

  EveryRay(const QueryRules& rules, const btVector3& from, const btVector3& to) : rules(rules), from(from), to(to) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return rules.AcceptsProxy(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* collider = rules.world.ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    if (!rules.AcceptsCollider(collider)) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btVector3 point;
    point.setInterpolate3(from, to, r.m_hitFraction);
    RaycastHit hit;
    hit.point = FromBullet(point);
    hit.normal = FromBullet(normal.normalized());
    hit.collider = collider;
    hits.emplace_back(r.m_hitFraction, hit);
    return m_closestHitFraction;  // keep going: every hit counts
  }
};

// The sphere's counterpart of NearestRay. The fraction measures how far the sphere's centre has
// travelled when it first touches, so the distance SphereCast derives from it is that travel and
// not the distance from the origin to the contact point.
struct NearestSweep final : btCollisionWorld::ConvexResultCallback {
  const QueryRules& rules;
  RaycastHit hit;
  bool found = false;

  explicit NearestSweep(const QueryRules& rules) : rules(rules) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return rules.AcceptsProxy(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* collider = rules.world.ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    if (!rules.AcceptsCollider(collider) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Taken as a world position in spite of its name, just as Bullet's own
    // ClosestConvexResultCallback does.
    hit.point = FromBullet(r.m_hitPointLocal);
    hit.normal = FromBullet(normal.normalized());
    hit.collider = collider;
    found = true;
    return r.m_hitFraction;
  }
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
  const QueryRules& rules;
  const btCollisionObject* probe;
  btVector3 center;
  std::vector<RaycastHit> hits;

  Overlaps(const QueryRules& rules, const btCollisionObject* probe, const btVector3& center)
      : rules(rules), probe(probe), center(center) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return rules.AcceptsProxy(proxy); }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // A positive distance means the shapes are only near each other, which is no overlap.
    if (cp.getDistance() > 0.0f) return 0;
    // Bullet may pass the probe as either object, so the other side's child index, point and
    // normal depend on the order. m_normalWorldOnB points from B towards A; negating it when the
    // probe is B makes the reported normal point from the collider towards the probe in both
    // cases.
    const bool probe_first = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probe_first ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* collider = rules.world.ColliderOf(other, probe_first ? index1 : index0);
    if (!rules.AcceptsCollider(collider)) return 0;
    const btVector3 point = probe_first ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
    const btVector3 normal = probe_first ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    const float distance = (point - center).length();
    for (RaycastHit& h : hits) {
      if (h.collider != collider) continue;
      if (distance < h.distance) h = RaycastHit{FromBullet(point), FromBullet(normal), distance, collider};
      return 0;
    }
    hits.push_back(RaycastHit{FromBullet(point), FromBullet(normal), distance, collider});
    return 0;
  }
};

// Casts from→to into `callback`: among `moving` alone when given, else through Bullet's tree.
void CastRay(const btCollisionWorld& world, const std::vector<const btCollisionObject*>* moving, const btVector3& from,
             const btVector3& to, btCollisionWorld::RayResultCallback& callback) {
  if (moving) ExactBoxRay::CastAmong(*moving, from, to, callback);
  else ExactBoxRay::Cast(world, from, to, callback);
}

// Every object whose bounds overlap a box, in the order Bullet's tree gives them.
struct BoundsOverlap final : btBroadphaseAabbCallback {
  explicit BoundsOverlap(std::vector<const btCollisionObject*>& out) : out(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<const btCollisionObject*>& out;
};

// What a query with this filter accepts.
QueryRules RulesFor(const PhysicsWorld& world, const QueryFilter& filter) {
  const bool triggers =
      filter.triggers == QueryTriggers::UseGlobal ? world.queriesHitTriggers() : filter.triggers == QueryTriggers::Collide;
  return QueryRules{world, filter.layerMask, triggers, filter.ignoreRoot, filter.staticOnly, filter.skipFixedMeshes};
}

// Infinity passes as maxDistance, since callers cut it down to kLongestCast; NaN, zero and
// negative values do not. The squared length must exceed 1e-12, a length of about 1e-6, so that
// normalizing the direction never divides by zero.
bool CastArgumentsValid(const Vec3& origin, const Vec3& direction, float maxDistance) {
  return IsFinite(origin) && IsFinite(direction) && !std::isnan(maxDistance) && maxDistance > 0.0f &&
         glm::dot(direction, direction) > 1e-12f;
}

}  // namespace

// The combined layer bits of the colliders that are in Bullet without a body, rebuilt only when
// marked stale. Whatever adds, removes or changes the layer of such a collider must set
// static_layers_stale_, or rays may skip fixed colliders they should hit.
std::uint32_t PhysicsWorld::StaticLayers() const {
  if (static_layers_stale_) {
    static_layers_stale_ = false;
    static_layers_ = 0;
    for (const Collider* collider : colliders_) {
      if (collider->object_ && !collider->body_) static_layers_ |= LayerBit(collider->layer_);
    }
  }
  return static_layers_;
}

// Lists the bodies in the world and the triggers that ride on them with objects of their own. The
// list is one shared buffer refilled on each call: the reference holds its contents only until the
// next call, and const queries that use it must not run at the same time.
const std::vector<const btCollisionObject*>& PhysicsWorld::MovingObjects() const {
  moving_objects_.clear();
  for (const RigidBody* body : bodies_) {
    if (body->body_ && body->body_->isInWorld()) moving_objects_.push_back(body->body_.get());
    for (const Collider* rider : body->triggers_) {
      if (rider->object_ && rider->object_->getBroadphaseHandle()) moving_objects_.push_back(rider->object_.get());
    }
  }
  return moving_objects_;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                const QueryFilter& filter) const {
  Settle();
  if (!CastArgumentsValid(origin, direction, maxDistance)) return std::nullopt;
  const float length = std::min(maxDistance, kLongestCast);
  const QueryRules rules = RulesFor(*this, filter);
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + glm::normalize(direction) * length);
  NearestRay callback(rules, from, to);
  // When the mask shares no bit with the fixed colliders' layers, only moving objects can be hit
  // and the tree is left out. Static layers 0b1001 and a mask of 0b0110 give 0, so the ray goes
  // through MovingObjects.
  CastRay(bullet_->world, (rules.mask & StaticLayers()) ? nullptr : &MovingObjects(), from, to, callback);
  if (!callback.hit.collider) return std::nullopt;
  // Bullet measures along from→to, which is exactly `length` long: a fraction of 0.4 on a cast of
  // 50 is a distance of 20.
  callback.hit.distance = callback.m_closestHitFraction * length;
  return callback.hit;
}

// The order of the rays is their priority: the answer is the nearest hit of the first ray that
// hits anything, not the nearest of all rays. If ray 0 misses, ray 1 hits at 30 and ray 2 would
// hit at 5, the result is 30. Invalid rays are skipped.
std::optional<RaycastHit> PhysicsWorld::RaycastFirst(std::span<const Ray> rays, float maxDistance,
                                                     const QueryFilter& filter) const {
  Settle();
  if (std::isnan(maxDistance) || maxDistance <= 0.0f) return std::nullopt;
  const float length = std::min(maxDistance, kLongestCast);
  const QueryRules rules = RulesFor(*this, filter);
  // Normalizes the direction, so it may only be called for a ray that has passed `valid`.
  const auto ends = [&](const Ray& ray) {
    return std::pair(ToBullet(ray.origin), ToBullet(ray.origin + glm::normalize(ray.direction) * length));
  };
  const auto valid = [&](const Ray& ray) { return CastArgumentsValid(ray.origin, ray.direction, length); };
  // What any of the rays could hit: whatever overlaps the box round them all, found through
  // Bullet's tree (quicker than going through every moving thing, even when only they count).
  btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  // The box starts inside out, so the first valid ray sets both corners. If no ray is valid, the
  // loop below skips them all too and the result is empty.
  btVector3 high = -low;
  for (const Ray& ray : rays) {
    if (!valid(ray)) continue;
    const auto [from, to] = ends(ray);
    low.setMin(from);
    low.setMin(to);
    high.setMax(from);
    high.setMax(to);
  }
  // The candidates are gathered once and shared by all rays. Overlapping the common box does not
  // mean being on a ray; each cast below settles that.
  near_objects_.clear();
  BoundsOverlap gather(near_objects_);
  bullet_->broadphase.aabbTest(low, high, gather);
  const std::vector<const btCollisionObject*>* near = &near_objects_;
  for (const Ray& ray : rays) {
    if (!valid(ray)) continue;
    const auto [from, to] = ends(ray);
    NearestRay callback(rules, from, to);
    ExactBoxRay::CastAmong(*near, from, to, callback);
    if (!callback.hit.collider) continue;
    callback.hit.distance = callback.m_closestHitFraction * length;
    return callback.hit;
  }
  return std::nullopt;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 const QueryFilter& filter) const {
  Settle();
  if (!CastArgumentsValid(origin, direction, maxDistance)) return {};
  const float length = std::min(maxDistance, kLongestCast);
  const QueryRules rules = RulesFor(*this, filter);
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + glm::normalize(direction) * length);
  EveryRay callback(rules, from, to);
  CastRay(bullet_->world, (rules.mask & StaticLayers()) ? nullptr : &MovingObjects(), from, to, callback);
  // Once sorted by fraction, the first hit seen of a collider is its nearest. Hits of A at 0.2 and
  // 0.6 and of B at 0.4 become A at 0.2, then B at 0.4.
  std::sort(callback.hits.begin(), callback.hits.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<RaycastHit> hits;
  for (auto& [fraction, hit] : callback.hits) {
    // One entry per collider: its nearest hit.
    if (std::any_of(hits.begin(), hits.end(), [collider = hit.collider](const RaycastHit& h) { return h.collider == collider; })) continue;
    hit.distance = fraction * length;
    hits.push_back(hit);
  }
  return hits;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, const QueryFilter& filter) const {
  Settle();
  if (!CastArgumentsValid(origin, direction, maxDistance) || !std::isfinite(radius) || radius <= 0.0f) {
    return std::nullopt;
  }
  const float length = std::min(maxDistance, kLongestCast);
  const Vec3 unit = glm::normalize(direction);
  const QueryRules rules = RulesFor(*this, filter);
  btSphereShape sphere(radius);
  btTransform from;
  from.setIdentity();
  from.setOrigin(ToBullet(origin));
  btTransform to = from;
  to.setOrigin(ToBullet(origin + unit * length));
  NearestSweep callback(rules);
  // The start and end poses have no rotation, so the sphere only moves along the line. The last
  // argument allows no penetration before a touch counts.
  bullet_->world.convexSweepTest(&sphere, from, to, callback, 0.0f);
  if (!callback.found) return std::nullopt;
  callback.hit.distance = callback.m_closestHitFraction * length;
  return callback.hit;
}

std::vector<RaycastHit> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, const QueryFilter& filter) const {
  Settle();
  if (!IsFinite(center) || !std::isfinite(radius) || radius <= 0.0f) return {};
  const QueryRules rules = RulesFor(*this, filter);
  btSphereShape sphere(radius);
  // The probe is never added to the world; contactTest takes it as a temporary object. The
  // callback compares its address to tell which side of a contact is the probe.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  btTransform pose;
  pose.setIdentity();
  pose.setOrigin(ToBullet(center));
  probe.setWorldTransform(pose);
  Overlaps callback(rules, &probe, ToBullet(center));
  bullet_->world.contactTest(&probe, callback);
  std::sort(callback.hits.begin(), callback.hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  // The hits are a member of the callback, not a local variable, so a plain return would copy
  // them.
  return std::move(callback.hits);
}

}  // namespace platform
