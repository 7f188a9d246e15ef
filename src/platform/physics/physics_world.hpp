#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/engine_system.hpp"
#include "platform/math/vector.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/physics/raycast_hit.hpp"

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace platform {

class Collider;
class Engine;
class GameObject;
class RigidBody;
class TerrainCollider;
class WheelCollider;

/// The physics of one engine, on Bullet. Each fixed step: objects moved by their
/// transform are carried over to Bullet, Bullet advances by exactly one step of dt,
/// poses are written back to the transforms, then trigger enter / stay / exit reach
/// the behaviours of both objects (and of the rigid body's object when a collider sits
/// on a child). Triggers need a rigid body on at least one side. Same inputs, same run.
class PhysicsWorld final : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of `engine`, made and registered with it on first use; it lives as long as the engine.
  static PhysicsWorld& Of(Engine& engine);

  Vec3 gravity() const;
  void SetGravity(const Vec3& gravity);
  /// Which layers collide with which.
  CollisionMatrix& collisionMatrix() { return matrix_; }
  const CollisionMatrix& collisionMatrix() const { return matrix_; }
  /// Whether queries that do not say otherwise report trigger volumes (default true).
  bool queriesHitTriggers() const { return queries_hit_triggers_; }
  void SetQueriesHitTriggers(bool hit) { queries_hit_triggers_ = hit; }
  /// Bodies that fall below this height are logged once and frozen.
  float floorHeight() const { return floor_height_; }
  void SetFloorHeight(float y);

  /// One physics step of `dt` seconds (called by the engine after FixedUpdate).
  void FixedStep(float dt) override;
  /// Carries transforms moved by hand over to Bullet now (the step does it too).
  void SyncTransforms();

  /// The nearest hit along a ray, if any. `direction` need not be unit length.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    const QueryFilter& filter = {}) const;
  /// A ray of a bundle for RaycastFirst.
  struct Ray {
    Vec3 origin;
    Vec3 direction;  // need not be unit length
  };
  /// The nearest hit of the first of `rays` that hits anything within `maxDistance`, trying
  /// them in order: the same answer as Raycast on each in turn, for the price of one look
  /// through the world when the rays lie close together (a car's probes, say).
  std::optional<RaycastHit> RaycastFirst(std::span<const Ray> rays, float maxDistance,
                                         const QueryFilter& filter = {}) const;
  /// Every hit along a ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     const QueryFilter& filter = {}) const;
  /// The first hit of a sphere swept along a ray, if any.
  std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                       const QueryFilter& filter = {}) const;
  /// Every collider that overlaps a sphere, nearest first (one entry per collider).
  std::vector<RaycastHit> OverlapSphere(const Vec3& center, float radius, const QueryFilter& filter = {}) const;

  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }
  /// The Bullet world underneath (benchmarks and diagnostics).
  btDiscreteDynamicsWorld& bullet();

  // Called by the physics components as they come and go.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void TerrainChanged(TerrainCollider& terrain);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void BodyChanged(RigidBody& body);
  void AddWheel(WheelCollider& wheel);
  void RemoveWheel(WheelCollider& wheel);
  /// A body switched off but not destroyed is parked: out of the simulation and of every query,
  /// it keeps its Bullet body, shape and wheel rig, and its colliders and wheels stay bound to it
  /// as they switch off with it, so that switching it on again is a re-add with nothing to make.
  void ParkBody(RigidBody& body);
  /// A parked body, collider or wheel going away for good lets go of what binds it.
  void ForgetParked(RigidBody& body);
  static void ForgetParked(Collider& collider);
  static void ForgetParked(WheelCollider& wheel);

  /// The collider behind a Bullet object (and child shape index, for a body), or nullptr.
  Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;

 public:
  struct Bullet;

 private:
  struct TriggerPair {
    Collider* a;
    Collider* b;
    std::uint64_t key;
  };
  enum class TriggerEvent { Enter, Stay, Exit };
  struct PendingEvent {
    TriggerEvent kind;
    Collider* a;
    Collider* b;
  };

  RigidBody* BodyFor(Collider& collider) const;
  RigidBody* BodyFor(WheelCollider& wheel) const;
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void RebuildBody(RigidBody& body);
  void RebuildRig(RigidBody& body);
  void BuildStaleRigs();
  void MarkShapeStale(RigidBody& body);
  void UnparkBody(RigidBody& body);
  /// Takes a collider or wheel off the parked body it was bound to (it is placed afresh).
  void Unbind(Collider& collider);
  void Unbind(WheelCollider& wheel);
  /// The parts of a body switched on again that did not come back with it leave it.
  void CheckUnparked(RigidBody& body);
  void RehomeWheels(RigidBody& body);
  /// Moves the colliders of `object` and its descendants that belong to `body` into it.
  void AdoptColliders(RigidBody& body, GameObject& object);
  /// Moves the wheels of `object` and its descendants that belong to `body` onto it.
  void AdoptWheels(RigidBody& body, GameObject& object);
  /// Makes the shapes of changed bodies and places the colliders that lost their body.
  void Settle();
  void Settle() const;
  void SyncAll(float dt);
  void SyncOwnObject(Collider& collider);
  void WriteBack(float dt);
  void CollectContacts();
  void Deliver(Collider& self, Collider& other, TriggerEvent kind);
  void DeliverEvents(std::vector<PendingEvent>& events);
  bool Live(const Collider* collider) const;
  /// The layers that hold a collider standing on its own (land, roads, zones): the layers it
  /// was put into Bullet with.
  std::uint32_t StaticLayers() const;
  /// The Bullet objects of the bodies and of what rides on them. A ray that looks at no layer
  /// of StaticLayers() needs only these: trying them one by one is cheaper than walking
  /// Bullet's tree of everything.
  const std::vector<const btCollisionObject*>& MovingObjects() const;

  Engine& engine_;
  std::unique_ptr<Bullet> bullet_;
  CollisionMatrix matrix_;
  bool queries_hit_triggers_ = true;
  float floor_height_ = -1000.0f;
  float last_dt_ = 0.0f;
  std::uint32_t next_serial_ = 1;
  std::vector<Collider*> colliders_;
  std::vector<RigidBody*> bodies_;
  std::vector<WheelCollider*> wheels_;
  std::vector<RigidBody*> stale_bodies_;       // shapes to make before the next step or query
  std::vector<Collider*> pending_colliders_;   // colliders whose body left, to place likewise
  std::vector<WheelCollider*> pending_wheels_;  // wheels whose body was parked under them, likewise
  std::vector<RigidBody*> parked_bodies_;       // switched off, Bullet objects kept
  std::vector<RigidBody*> unparked_bodies_;     // switched on again since the last settle
  std::vector<RigidBody*> settle_bodies_;       // scratch of Settle, for each of the lists above
  std::vector<WheelCollider*> settle_wheels_;
  std::vector<Collider*> settle_colliders_;
  mutable std::uint32_t static_layers_ = 0;
  mutable bool static_layers_stale_ = true;
  mutable std::vector<const btCollisionObject*> moving_objects_;  // scratch of MovingObjects()
  mutable std::vector<const btCollisionObject*> near_objects_;    // scratch of RaycastFirst
  std::vector<TriggerPair> pairs_;        // trigger overlaps of the last step, sorted by key
  std::vector<TriggerPair> scratch_pairs_;
  std::vector<std::uint64_t> touches_;    // body contacts of the last step (bodies with an impact listener)
  std::vector<std::uint64_t> scratch_touches_;
  std::vector<PendingEvent> events_;
  struct ImpactEvent;
  std::vector<ImpactEvent> impacts_;
  bool stepping_ = false;
};

}  // namespace platform
