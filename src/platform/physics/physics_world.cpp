#include "platform/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/finite_check.hpp"
#include "platform/physics/physics_world_bullet.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/physics/wheel_rig.hpp"

namespace platform {

namespace {

constexpr std::string_view kWorldAssetName = "platform.physics.world";

// The world's lists of colliders, bodies and wheels: each member knows its place, so that
// joining and leaving cost the same with ten bodies or ten thousand. Leaving moves the last
// member into the gap; the order stays a matter of what joined and left when, never of memory.
template <class T>
void ListAdd(std::vector<T*>& list, T& item, std::size_t& index) {
  index = list.size();
  list.push_back(&item);
}

template <class T, class IndexOf>
void ListRemove(std::vector<T*>& list, T& item, IndexOf index_of) {
  const std::size_t i = index_of(item);
  if (i >= list.size() || list[i] != &item) return;
  T* last = list.back();
  list[i] = last;
  index_of(*last) = i;
  list.pop_back();
}

// A slot of a work list (stale shapes, colliders waiting for a place) is emptied, not erased:
// the list is worked through and cleared before the next step or query.
template <class T>
void ListForget(std::vector<T*>& list, const T& item, std::size_t index) {
  if (index < list.size() && list[index] == &item) list[index] = nullptr;
}

}  // namespace

// Decides which Bullet objects may touch: the layer matrix, no pair inside one body,
// and at least one moving side (a dynamic body, or a body for trigger pairs).
ObjectInfo Describe(const btCollisionObject* object) {
  ObjectInfo info;
  if (object->getUserIndex() == PhysicsWorld::Bullet::kColliderObject) {
    const auto* collider = static_cast<const Collider*>(object->getUserPointer());
    info.known = true;
    info.trigger = collider->isTrigger();
    info.body = collider->attachedRigidbody();
  } else if (object->getUserIndex() == PhysicsWorld::Bullet::kBodyObject) {
    const auto* body = static_cast<const RigidBody*>(object->getUserPointer());
    info.known = true;
    info.body = body;
    info.dynamic = !body->isKinematic() && !body->frozen();
  }
  return info;
}

struct PhysicsWorld::Bullet::PairFilter final : btOverlapFilterCallback {
  explicit PairFilter(const CollisionMatrix& m) : matrix(&m) {}
  const CollisionMatrix* matrix;

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const int la = std::countr_zero(static_cast<std::uint32_t>(p0->m_collisionFilterGroup));
    const int lb = std::countr_zero(static_cast<std::uint32_t>(p1->m_collisionFilterGroup));
    if (!matrix->Collides(la, lb)) return false;
    const ObjectInfo a = Describe(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ObjectInfo b = Describe(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a.known || !b.known) return true;  // query helpers
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
  }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), bullet_(std::make_unique<Bullet>()) {
  bullet_->filter = std::make_unique<Bullet::PairFilter>(matrix_);
  bullet_->world.getPairCache()->setOverlapFilterCallback(bullet_->filter.get());
  bullet_->world.setGravity(btVector3(0, -9.81f, 0));
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave before the world; whatever is left is cut loose.
  while (!parked_bodies_.empty()) ForgetParked(*parked_bodies_.back());
  for (RigidBody* body : bodies_) {
    body->rig_.reset();
    if (body->body_) bullet_->world.removeRigidBody(body->body_.get());
    body->world_ = nullptr;
    // Parts that had not come back with it yet let go of it.
    for (std::vector<Collider*>* riders : {&body->colliders_, &body->triggers_}) {
      for (Collider* rider : *riders) {
        if (!rider->parked_) continue;
        rider->parked_ = false;
        rider->body_ = nullptr;
        rider->object_.reset();
      }
    }
    for (WheelCollider* wheel : body->wheels_) {
      if (!wheel->parked_) continue;
      wheel->parked_ = false;
      wheel->body_ = nullptr;
    }
  }
  for (Collider* collider : colliders_) {
    if (collider->object_) bullet_->world.removeCollisionObject(collider->object_.get());
    collider->world_ = nullptr;
    collider->body_ = nullptr;
  }
  for (WheelCollider* wheel : wheels_) {
    wheel->registered_ = false;
    wheel->body_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (PhysicsWorld* existing = engine.assets().Peek<PhysicsWorld>(kWorldAssetName)) return *existing;
  auto world = engine.assets().Find<PhysicsWorld>(kWorldAssetName);
  if (!world) {
    world = std::make_shared<PhysicsWorld>(engine);
    engine.assets().Add<PhysicsWorld>(std::string(kWorldAssetName), world);
    engine.AddSystem(world.get());
  }
  return *world;
}

Vec3 PhysicsWorld::gravity() const { return FromBullet(bullet_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  if (!IsFinite(gravity)) {
    Log::Warning("Rejected a non-finite gravity; keeping the previous value");
    return;
  }
  bullet_->world.setGravity(ToBullet(gravity));
  for (RigidBody* body : bodies_) {
    if (body->body_ && body->use_gravity_) body->body_->setGravity(ToBullet(gravity));
  }
}

void PhysicsWorld::SetFloorHeight(float y) {
  if (std::isfinite(y)) floor_height_ = y;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
  Settle();
  return bullet_->world;
}

bool PhysicsWorld::Live(const Collider* collider) const {
  return collider && collider->world_ == this && !collider->destroyed();
}

// ---- registration ------------------------------------------------------------

RigidBody* PhysicsWorld::BodyFor(Collider& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      auto* body = ComponentCast<RigidBody>(c.get());
      if (!body || body->destroyed()) continue;
      if (body->world_ == this) return body;
      if (body->parked_) body->adopt_on_unpark_ = true;  // it looks for this one when it comes back
    }
  }
  return nullptr;
}

RigidBody* PhysicsWorld::BodyFor(WheelCollider& wheel) const {
  for (const Transform* t = &wheel.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      auto* body = ComponentCast<RigidBody>(c.get());
      if (!body || body->destroyed()) continue;
      if (body->world_ == this) return body;
      if (body->parked_) body->adopt_on_unpark_ = true;  // it looks for this one when it comes back
    }
  }
  return nullptr;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.world_) return;
  collider.world_ = this;
  collider.serial_ = next_serial_++;
  ListAdd(colliders_, collider, collider.world_index_);
  if (collider.parked_) {
    // Back with the body it was parked on, unchanged: it is still part of it.
    collider.parked_ = false;
    RigidBody* body = collider.body_;
    const bool own_object = collider.is_trigger_ || !collider.convex();
    if (body && body->world_ == this && own_object == (collider.object_ != nullptr) && !collider.shape_outdated_ &&
        collider.gameObject().layer() == collider.layer_ && SameScale(collider.transform().lossyScale(), collider.built_scale_) &&
        BodyFor(collider) == body) {
      collider.stamp_ = ~std::uint64_t{0};  // its place on the body is checked at the next sync
      if (collider.object_ && !body->shape_stale_) {
        const btTransform pose = ShapePose(collider.transform(), collider.shapeCenter());
        collider.object_->setWorldTransform(pose);
        collider.object_->setInterpolationWorldTransform(pose);
        bullet_->world.addCollisionObject(collider.object_.get(), static_cast<int>(LayerBit(collider.layer_)), -1);
      } else if (collider.object_) {
        collider.object_.reset();  // goes in with its body once the body's shape is made
        collider.attach_pending_ = true;
        ListAdd(pending_colliders_, collider, collider.pending_index_);
      }
      return;
    }
    Unbind(collider);
  }
  Attach(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.world_ != this) return;
  if (collider.body_ && collider.body_->parked_ && !collider.destroyed()) {
    // Its body is parked: it stays bound to it, out of Bullet like the body.
    if (collider.attach_pending_) {
      collider.attach_pending_ = false;
      ListForget(pending_colliders_, collider, collider.pending_index_);
    }
    collider.parked_ = true;
  } else {
    Detach(collider);
  }
  ListRemove(colliders_, collider, [](Collider& c) -> std::size_t& { return c.world_index_; });
  collider.world_ = nullptr;
  // Whatever was inside a trigger with this collider has left it (most colliders never were).
  if (collider.trigger_pairs_ == 0) return;
  collider.trigger_pairs_ = 0;
  std::vector<PendingEvent> exits;
  std::erase_if(pairs_, [&](const TriggerPair& p) {
    if (p.a != &collider && p.b != &collider) return false;
    exits.push_back({TriggerEvent::Exit, p.a, p.b});
    Collider* other = p.a == &collider ? p.b : p.a;
    if (other->trigger_pairs_ > 0) --other->trigger_pairs_;
    return true;
  });
  DeliverEvents(exits);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  if (collider.world_ != this) return;
  Detach(collider);
  Attach(collider);
}

void PhysicsWorld::TerrainChanged(TerrainCollider& terrain) {
  if (terrain.object_) bullet_->world.updateSingleAabb(terrain.object_.get());
}

// Puts a collider into Bullet: into its body's compound shape, or as its own object.
void PhysicsWorld::Attach(Collider& collider) {
  if (collider.attach_pending_) {
    collider.attach_pending_ = false;
    ListForget(pending_colliders_, collider, collider.pending_index_);
  }
  const Vec3 scale = collider.transform().lossyScale();
  // A collider switched off and on again at the same size keeps its shape.
  if (collider.spare_shape_ && !collider.shape_outdated_ && SameScale(scale, collider.built_scale_)) {
    collider.shape_ = std::move(collider.spare_shape_);
  } else {
    collider.spare_shape_.reset();
    collider.shape_ = collider.MakeShape(scale);
  }
  collider.shape_outdated_ = false;
  collider.built_scale_ = scale;
  collider.stamp_ = collider.transform().changeStamp();
  RigidBody* body = BodyFor(collider);
  collider.body_ = body;
  collider.layer_ = collider.gameObject().layer();
  if (!collider.shape_) {
    if (!collider.warned_empty_ && collider.configured()) {
      collider.warned_empty_ = true;
      Log::Warning("Collider '{}' has no volume and collides with nothing", collider.name());
    }
    return;
  }
  if (body && !collider.is_trigger_ && collider.convex()) {
    body->colliders_.push_back(&collider);
    MarkShapeStale(*body);
    return;
  }
  if (body) body->triggers_.push_back(&collider);
  if (body && body->shape_stale_) {
    // It rides on a body that is out of Bullet until its shape is made: it goes in with it.
    collider.attach_pending_ = true;
    ListAdd(pending_colliders_, collider, collider.pending_index_);
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(collider.shape_.get());
  object->setUserPointer(&collider);
  object->setUserIndex(Bullet::kColliderObject);
  int flags = object->getCollisionFlags();
  if (collider.is_trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (body) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else flags |= btCollisionObject::CF_STATIC_OBJECT;
  object->setCollisionFlags(flags);
  if (collider.is_trigger_ || body) object->setActivationState(DISABLE_DEACTIVATION);
  object->setWorldTransform(ShapePose(collider.transform(), collider.shapeCenter()));
  collider.object_ = std::move(object);
  if (!body) static_layers_stale_ = true;
  bullet_->world.addCollisionObject(collider.object_.get(), static_cast<int>(LayerBit(collider.gameObject().layer())),
                                    -1);
}

void PhysicsWorld::Detach(Collider& collider) {
  if (collider.attach_pending_) {
    collider.attach_pending_ = false;
    ListForget(pending_colliders_, collider, collider.pending_index_);
  }
  if (collider.object_) {
    if (collider.object_->getBroadphaseHandle()) bullet_->world.removeCollisionObject(collider.object_.get());
    collider.object_.reset();
    if (!collider.body_) static_layers_stale_ = true;
  }
  if (RigidBody* body = collider.body_) {
    std::erase(body->triggers_, &collider);
    const auto before = body->colliders_.size();
    std::erase(body->colliders_, &collider);
    if (body->colliders_.size() != before) MarkShapeStale(*body);  // lets go of the shape before it goes away
  }
  collider.body_ = nullptr;
  collider.child_index_ = -1;
  collider.spare_shape_ = std::move(collider.shape_);  // nothing in Bullet refers to it any more
}

void PhysicsWorld::AddBody(RigidBody& body) {
  if (body.world_) return;
  if (body.parked_) {
    UnparkBody(body);
    return;
  }
  body.world_ = this;
  body.serial_ = next_serial_++;
  ListAdd(bodies_, body, body.world_index_);
  // No shape yet: it is made with the colliders that join, before the next step or query.
  body.compound_.reset();
  btRigidBody::btRigidBodyConstructionInfo info(body.kinematic_ ? 0.0f : body.mass_, nullptr, nullptr);
  body.body_ = std::make_unique<btRigidBody>(info);
  body.body_->setUserPointer(&body);
  body.body_->setUserIndex(Bullet::kBodyObject);
  body.stamp_ = ~std::uint64_t{0};
  body.last_position_ = body.transform().position();
  body.body_->setWorldTransform(ToBullet(body.worldCenterOfMass(), body.transform().rotation()));
  // Adopt the colliders and wheels below that now belong to this body.
  AdoptColliders(body, body.gameObject());
  MarkShapeStale(body);
  body.body_->setLinearVelocity(ToBullet(body.pending_velocity_));
  body.body_->setAngularVelocity(ToBullet(body.pending_angular_velocity_));
  AdoptWheels(body, body.gameObject());
  RebuildRig(body);
}

// The wheels that now belong to `body` sit in its own tree: only that tree is walked.
void PhysicsWorld::AdoptWheels(RigidBody& body, GameObject& object) {
  for (const auto& component : object.components()) {
    auto* wheel = ComponentCast<WheelCollider>(component.get());
    if (!wheel || wheel->destroyed() || !wheel->registered_ || wheel->body_ == &body) continue;
    if (BodyFor(*wheel) != &body) continue;
    if (RigidBody* old = wheel->body_) {
      std::erase(old->wheels_, wheel);
      RebuildRig(*old);
    }
    wheel->body_ = &body;
    body.wheels_.push_back(wheel);
  }
  for (Transform* child : object.transform().children()) AdoptWheels(body, child->gameObject());
}

// Walks the body's tree (inactive parts too) without collecting it first: moving a collider
// into the body changes nothing in the tree.
void PhysicsWorld::AdoptColliders(RigidBody& body, GameObject& object) {
  for (const auto& component : object.components()) {
    Collider* collider = ComponentCast<Collider>(component.get());
    if (!collider || collider->destroyed() || collider->world_ != this) continue;
    if (collider->body_ != &body && BodyFor(*collider) == &body) ColliderChanged(*collider);
  }
  for (Transform* child : object.transform().children()) AdoptColliders(body, child->gameObject());
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  if (body.world_ != this) return;
  body.pending_velocity_ = body.velocity();
  body.pending_angular_velocity_ = body.angularVelocity();
  body.rig_.reset();
  if (body.body_->isInWorld()) bullet_->world.removeRigidBody(body.body_.get());
  if (body.shape_stale_) {
    body.shape_stale_ = false;
    ListForget(stale_bodies_, body, body.stale_index_);
  }
  if (body.unpark_check_) {
    body.unpark_check_ = false;
    std::erase(unparked_bodies_, &body);
  }
  ListRemove(bodies_, body, [](RigidBody& b) -> std::size_t& { return b.world_index_; });
  body.world_ = nullptr;
  // Its colliders and wheels go to the next body up, or stand on their own. The colliders
  // find their place before the next step or query: when the whole car is being switched
  // off, they leave themselves before that.
  // (Nothing below touches this body's lists, so they are walked in place and keep their room.)
  for (std::vector<Collider*>* riders : {&body.colliders_, &body.triggers_}) {
    for (Collider* collider : *riders) {
      collider->body_ = nullptr;
      collider->child_index_ = -1;
      if (collider->object_) {
        if (collider->object_->getBroadphaseHandle()) bullet_->world.removeCollisionObject(collider->object_.get());
        collider->object_.reset();
      }
      if (collider->parked_) {  // switched off: it is placed when it comes back
        collider->parked_ = false;
        if (collider->shape_) collider->spare_shape_ = std::move(collider->shape_);
        continue;
      }
      if (!collider->attach_pending_) {
        collider->attach_pending_ = true;
        ListAdd(pending_colliders_, *collider, collider->pending_index_);
      }
    }
    riders->clear();
  }
  RehomeWheels(body);
  body.body_.reset();
  body.compound_.reset();
}

// The wheels of a body that goes go to the next body up, or to none.
void PhysicsWorld::RehomeWheels(RigidBody& body) {
  for (WheelCollider* wheel : body.wheels_) {
    wheel->body_ = nullptr;
    wheel->parked_ = false;
    if (wheel->pending_) {
      wheel->pending_ = false;
      ListForget(pending_wheels_, *wheel, wheel->pending_index_);
    }
    if (!wheel->registered_) continue;
    if (RigidBody* next = BodyFor(*wheel)) {  // never this body: it has left the world
      wheel->body_ = next;
      next->wheels_.push_back(wheel);
      RebuildRig(*next);
    }
  }
  body.wheels_.clear();
}

void PhysicsWorld::BodyChanged(RigidBody& body) {
  if (body.parked_ && body.parked_in_ == this) {
    MarkShapeStale(body);  // made again when it comes back
    RebuildRig(body);
    return;
  }
  if (body.world_ != this) return;
  RebuildBody(body);
  RebuildRig(body);
}

void PhysicsWorld::AddWheel(WheelCollider& wheel) {
  if (wheel.registered_) return;
  wheel.registered_ = true;
  ListAdd(wheels_, wheel, wheel.world_index_);
  if (wheel.parked_) {
    wheel.parked_ = false;
    // Back on the rig of the body it was parked on, if that is still its body.
    if (wheel.body_ && wheel.body_->world_ == this && BodyFor(wheel) == wheel.body_) return;
    Unbind(wheel);
  }
  if (RigidBody* body = BodyFor(wheel)) {
    wheel.body_ = body;
    body->wheels_.push_back(&wheel);
    RebuildRig(*body);
  }
}

void PhysicsWorld::RemoveWheel(WheelCollider& wheel) {
  if (!wheel.registered_) return;
  wheel.registered_ = false;
  ListRemove(wheels_, wheel, [](WheelCollider& w) -> std::size_t& { return w.world_index_; });
  if (wheel.pending_) {
    wheel.pending_ = false;
    ListForget(pending_wheels_, wheel, wheel.pending_index_);
  }
  if (wheel.body_ && wheel.body_->parked_ && !wheel.destroyed()) {
    wheel.parked_ = true;  // stays on the parked body's rig
    return;
  }
  if (RigidBody* body = wheel.body_) {
    std::erase(body->wheels_, &wheel);
    RebuildRig(*body);
  }
  wheel.body_ = nullptr;
}

// Rebuilds a body's compound shape and mass properties; the body leaves and re-enters
// Bullet so that no cached pair refers to the old shape.
void PhysicsWorld::RebuildBody(RigidBody& body) {
  if (!body.body_) return;
  body.shape_stale_ = false;
  btRigidBody& rb = *body.body_;
  if (rb.isInWorld()) bullet_->world.removeRigidBody(&rb);
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.colliders_.size()));
  const Vec3 origin = body.transform().position();
  const Quat inverse = math::Inverse(body.transform().rotation());
  for (Collider* collider : body.colliders_) {
    const Transform& t = collider->transform();
    const Vec3 local = math::Rotate(inverse, t.TransformPoint(collider->shapeCenter()) - origin) - body.center_of_mass_;
    const Quat rotation = math::Normalized(inverse * t.rotation());
    collider->child_index_ = compound->getNumChildShapes();
    compound->addChildShape(ToBullet(local, rotation), collider->shape_.get());
    collider->stamp_ = t.changeStamp();
  }
  rb.setCollisionShape(compound.get());
  body.compound_ = std::move(compound);
  body.ApplyMassProperties();
  body.ApplyFactors();
  body.layer_ = body.gameObject().layer();
  const int group = static_cast<int>(LayerBit(body.layer_));
  if (!body.frozen_) bullet_->world.addRigidBody(&rb, group, -1);
  if (body.use_gravity_) rb.setGravity(bullet_->world.getGravity());
  else rb.setGravity(btVector3(0, 0, 0));
  body.damping_dt_ = 0.0f;
}

// The body leaves Bullet and lets go of its colliders' shapes; it is made again, once, before
// the next step or query, however many colliders join or leave meanwhile.
void PhysicsWorld::MarkShapeStale(RigidBody& body) {
  if (!body.body_) return;
  btRigidBody& rb = *body.body_;
  if (rb.isInWorld()) bullet_->world.removeRigidBody(&rb);
  if (btCompoundShape* compound = body.compound_.get()) {
    while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
  }
  for (Collider* collider : body.colliders_) collider->child_index_ = -1;
  if (body.parked_) {
    body.shape_stale_ = true;  // made when it comes back
    return;
  }
  if (!body.shape_stale_) {
    body.shape_stale_ = true;
    ListAdd(stale_bodies_, body, body.stale_index_);
  }
}

void PhysicsWorld::Settle() {
  // Bodies first, so that the colliders riding on them go in at once; a solid collider that
  // joins a body makes its shape stale again, hence the loop.
  while (!stale_bodies_.empty() || !pending_colliders_.empty() || !pending_wheels_.empty() ||
         !unparked_bodies_.empty()) {
    // Each list is worked through from a scratch copy (keeping both buffers' room): what the
    // work adds lands in the list for the next turn of the loop.
    settle_bodies_.swap(unparked_bodies_);
    for (RigidBody* body : settle_bodies_) {
      if (body) CheckUnparked(*body);
    }
    settle_bodies_.clear();
    settle_wheels_.swap(pending_wheels_);
    for (WheelCollider* wheel : settle_wheels_) {
      if (!wheel) continue;
      wheel->pending_ = false;
      if (!wheel->registered_ || !wheel->body_ || !wheel->body_->parked_) continue;
      // Still switched on under a parked body: it goes to the next body up, or to none.
      Unbind(*wheel);
      if (RigidBody* next = BodyFor(*wheel)) {
        wheel->body_ = next;
        next->wheels_.push_back(wheel);
        RebuildRig(*next);
      }
    }
    settle_wheels_.clear();
    for (std::size_t i = 0; i < stale_bodies_.size(); ++i) {
      RigidBody* body = stale_bodies_[i];
      if (body && body->shape_stale_) RebuildBody(*body);
    }
    stale_bodies_.clear();
    settle_colliders_.swap(pending_colliders_);
    for (Collider* collider : settle_colliders_) {
      if (!collider) continue;  // left the world or found its place meanwhile
      collider->attach_pending_ = false;
      Detach(*collider);
      Attach(*collider);
    }
    settle_colliders_.clear();
  }
}

void PhysicsWorld::Settle() const { const_cast<PhysicsWorld&>(*this).Settle(); }

// The rig is made again before the next step: a car that comes out (or is built) adds its
// wheels one by one, and each would otherwise rebuild it.
void PhysicsWorld::RebuildRig(RigidBody& body) {
  body.rig_.reset();
  body.rig_stale_ = true;
}

// ---- parking ------------------------------------------------------------------

void PhysicsWorld::ParkBody(RigidBody& body) {
  if (body.world_ != this) return;
  if (body.destroyed() || !body.body_) {
    RemoveBody(body);
    return;
  }
  body.pending_velocity_ = body.velocity();
  body.pending_angular_velocity_ = body.angularVelocity();
  if (body.rig_) body.rig_->Park();
  if (body.body_->isInWorld()) bullet_->world.removeRigidBody(body.body_.get());
  if (body.shape_stale_) ListForget(stale_bodies_, body, body.stale_index_);  // made when it comes back
  if (body.unpark_check_) {
    body.unpark_check_ = false;
    std::erase(unparked_bodies_, &body);
  }
  ListRemove(bodies_, body, [](RigidBody& b) -> std::size_t& { return b.world_index_; });
  body.world_ = nullptr;
  body.parked_ = true;
  body.parked_in_ = this;
  body.adopt_on_unpark_ = false;
  ListAdd(parked_bodies_, body, body.parked_index_);
  // Its parts leave Bullet with it. Those that stay switched on (the body alone went) find
  // their own place before the next step or query; those that switch off with it stay bound.
  for (Collider* rider : body.triggers_) {
    if (rider->object_ && rider->object_->getBroadphaseHandle()) bullet_->world.removeCollisionObject(rider->object_.get());
  }
  for (std::vector<Collider*>* riders : {&body.colliders_, &body.triggers_}) {
    for (Collider* rider : *riders) {
      if (rider->world_ != this || rider->attach_pending_) continue;
      rider->attach_pending_ = true;
      ListAdd(pending_colliders_, *rider, rider->pending_index_);
    }
  }
  for (WheelCollider* wheel : body.wheels_) {
    if (!wheel->registered_ || wheel->pending_) continue;
    wheel->pending_ = true;
    ListAdd(pending_wheels_, *wheel, wheel->pending_index_);
  }
}

void PhysicsWorld::UnparkBody(RigidBody& body) {
  ListRemove(parked_bodies_, body, [](RigidBody& b) -> std::size_t& { return b.parked_index_; });
  body.parked_ = false;
  body.parked_in_ = nullptr;
  body.world_ = this;
  body.serial_ = next_serial_++;
  ListAdd(bodies_, body, body.world_index_);
  // As it would be if made new where it stands now, keeping the velocity it left with (or was given).
  btRigidBody& rb = *body.body_;
  rb.clearForces();
  body.stamp_ = ~std::uint64_t{0};
  body.last_position_ = body.transform().position();
  const btTransform pose = ToBullet(body.worldCenterOfMass(), body.transform().rotation());
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  rb.setLinearVelocity(ToBullet(body.pending_velocity_));
  rb.setAngularVelocity(ToBullet(body.pending_angular_velocity_));
  rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
  rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
  if (!body.frozen_) rb.activate(true);
  if (body.shape_stale_) {
    ListAdd(stale_bodies_, body, body.stale_index_);  // goes into Bullet once its shape is made
  } else if (!body.frozen_) {
    bullet_->world.addRigidBody(&rb, static_cast<int>(LayerBit(body.layer_)), -1);
    if (body.use_gravity_) rb.setGravity(bullet_->world.getGravity());
    else rb.setGravity(btVector3(0, 0, 0));
  }
  if (body.rig_ && body.frozen_) RebuildRig(body);  // a frozen body has no rig, as when it was made
  else if (body.rig_) body.rig_->Unpark();
  body.unpark_check_ = true;
  unparked_bodies_.push_back(&body);
  if (body.adopt_on_unpark_) {
    body.adopt_on_unpark_ = false;
    AdoptColliders(body, body.gameObject());
    AdoptWheels(body, body.gameObject());
  }
}

void PhysicsWorld::CheckUnparked(RigidBody& body) {
  body.unpark_check_ = false;
  if (body.world_ != this) return;
  for (std::vector<Collider*>* riders : {&body.colliders_, &body.triggers_}) {
    for (std::size_t i = riders->size(); i-- > 0;) {
      if (i < riders->size() && (*riders)[i]->parked_) Unbind(*(*riders)[i]);
    }
  }
  for (std::size_t i = body.wheels_.size(); i-- > 0;) {
    if (i < body.wheels_.size() && body.wheels_[i]->parked_) Unbind(*body.wheels_[i]);
  }
}

void PhysicsWorld::Unbind(Collider& collider) {
  RigidBody* body = collider.body_;
  collider.parked_ = false;
  if (collider.attach_pending_) {
    collider.attach_pending_ = false;
    ListForget(pending_colliders_, collider, collider.pending_index_);
  }
  if (collider.object_ && collider.object_->getBroadphaseHandle()) bullet_->world.removeCollisionObject(collider.object_.get());
  collider.object_.reset();
  collider.body_ = nullptr;
  collider.child_index_ = -1;
  if (collider.shape_) collider.spare_shape_ = std::move(collider.shape_);
  if (!body) return;
  std::erase(body->triggers_, &collider);
  const auto before = body->colliders_.size();
  std::erase(body->colliders_, &collider);
  if (body->colliders_.size() != before) MarkShapeStale(*body);
}

void PhysicsWorld::Unbind(WheelCollider& wheel) {
  wheel.parked_ = false;
  if (RigidBody* body = wheel.body_) {
    std::erase(body->wheels_, &wheel);
    RebuildRig(*body);
  }
  wheel.body_ = nullptr;
}

void PhysicsWorld::ForgetParked(RigidBody& body) {
  if (!body.parked_) return;
  ListRemove(parked_bodies_, body, [](RigidBody& b) -> std::size_t& { return b.parked_index_; });
  body.parked_ = false;
  body.parked_in_ = nullptr;
  body.rig_.reset();
  for (std::vector<Collider*>* riders : {&body.colliders_, &body.triggers_}) {
    for (Collider* rider : *riders) {
      // A rider still switched on was waiting for its place: it finds it as the body leaves.
      if (rider->attach_pending_ || !rider->parked_) {
        rider->body_ = nullptr;
        rider->child_index_ = -1;
        continue;
      }
      rider->parked_ = false;
      rider->body_ = nullptr;
      rider->child_index_ = -1;
      rider->object_.reset();
      if (rider->shape_) rider->spare_shape_ = std::move(rider->shape_);
    }
    riders->clear();
  }
  RehomeWheels(body);
  body.shape_stale_ = false;
  body.body_.reset();
  body.compound_.reset();
}

void PhysicsWorld::ForgetParked(Collider& collider) {
  RigidBody* body = collider.body_;
  if (!collider.parked_ || !body) return;
  if (body->world_) {
    body->world_->Unbind(collider);  // its body came back before it did
    return;
  }
  collider.parked_ = false;
  collider.body_ = nullptr;
  collider.object_.reset();
  std::erase(body->triggers_, &collider);
  const auto before = body->colliders_.size();
  std::erase(body->colliders_, &collider);
  if (body->colliders_.size() == before) return;
  // Its shape goes with it: the parked body's shape is made again when it comes back.
  if (btCompoundShape* compound = body->compound_.get()) {
    while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
  }
  for (Collider* other : body->colliders_) other->child_index_ = -1;
  body->shape_stale_ = true;
}

void PhysicsWorld::ForgetParked(WheelCollider& wheel) {
  RigidBody* body = wheel.body_;
  if (!wheel.parked_ || !body) return;
  if (body->world_) {
    body->world_->Unbind(wheel);
    return;
  }
  wheel.parked_ = false;
  wheel.body_ = nullptr;
  std::erase(body->wheels_, &wheel);
  body->rig_.reset();
  body->rig_stale_ = true;
}

void PhysicsWorld::BuildStaleRigs() {
  for (RigidBody* body : bodies_) {
    if (!body->rig_stale_) continue;
    body->rig_stale_ = false;
    body->rig_.reset();
    if (!body->body_ || body->wheels_.empty() || !body->body_->isInWorld()) continue;
    body->rig_ = std::make_unique<WheelRig>(*this, bullet_->world, *body, body->wheels_);
  }
}

}  // namespace platform
