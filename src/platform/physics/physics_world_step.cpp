// The fixed step: poses moved by hand go to Bullet, Bullet steps, poses come back.
#include "platform/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/finite_check.hpp"
#include "platform/physics/physics_world_bullet.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/wheel_rig.hpp"

namespace platform {
namespace {

// Runs one fixed step and keeps the engine's transforms and Bullet's poses in agreement. SyncAll
// carries poses changed by hand into Bullet, Bullet steps once, WriteBack copies the results out,
// and only then are trigger events and impacts delivered, so handlers see the new poses. Both
// directions rely on change stamps: a stamp that differs from the recorded one means somebody else
// moved the transform, so each write made here must record the new stamp.
bool NearlySame(const btTransform& a, const btTransform& b) {
  // The first limit is squared, so positions may differ by 1e-5. The absolute value of the dot
  // product makes q and -q, which are the same rotation, compare equal.
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-6f;
}

}  // namespace

// Handles colliders with a Bullet object of their own. A new layer or scale goes through
// ColliderChanged; a plain move only updates the pose and the bounds.
void PhysicsWorld::SyncOwnObject(Collider& collider) {
  if (collider.gameObject().layer() != collider.layer_) {
    ColliderChanged(collider);  // back into Bullet with the new layer
    return;
  }
  const Transform& t = collider.transform();
  if (t.changeStamp() == collider.stamp_) return;
  collider.stamp_ = t.changeStamp();
  if (!SameScale(t.lossyScale(), collider.built_scale_)) {
    ColliderChanged(collider);
    return;
  }
  if (!collider.object_) return;
  const btTransform pose = ShapePose(t, collider.shapeCenter());
  collider.object_->setWorldTransform(pose);
  collider.object_->setInterpolationWorldTransform(pose);
  bullet_->world.updateSingleAabb(collider.object_.get());
}


void PhysicsWorld::SyncTransforms() {
  Settle();
  // With a step of zero, kinematic bodies are moved without being given a velocity.
  SyncAll(0.0f);
}

// Carries poses changed outside the simulation (teleports, parenting, kinematic moves) to Bullet.
void PhysicsWorld::SyncAll(float dt) {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    RigidBody& body = *bodies_[i];
    if (!body.body_) continue;
    if (body.gameObject().layer() != body.layer_) {
      RebuildBody(body);
      RebuildRig(body);
    }
    const Transform& t = body.transform();
    if (t.changeStamp() != body.stamp_) {
      body.stamp_ = t.changeStamp();
      const Vec3 position = t.position();
      // Bullet places a body at its centre of mass, not at the transform's origin.
      const btTransform pose = ToBullet(body.worldCenterOfMass(), t.rotation());
      btRigidBody& rb = *body.body_;
      // Gives contacts the speed of the move: 0.1 in a step of 0.02 is 5 per second. A step
      // without a move sets it back to zero below.
      if (body.kinematic_ && dt > 0.0f) rb.setLinearVelocity(ToBullet((position - body.last_position_) / dt));
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      if (!body.frozen_) rb.activate();
      if (rb.isInWorld()) bullet_->world.updateSingleAabb(&rb);
      body.last_position_ = position;
    } else if (body.kinematic_ && dt > 0.0f) {
      body.body_->setLinearVelocity(btVector3(0, 0, 0));
    }
    // A collider on a child that moved within the body changes the body's shape.
    for (Collider* collider : body.colliders_) {
      const Transform& ct = collider->transform();
      if (&ct == &t || ct.changeStamp() == collider->stamp_) continue;
      collider->stamp_ = ct.changeStamp();
      const Quat inverse = math::Inverse(t.rotation());
      const Vec3 local =
          math::Rotate(inverse, ct.TransformPoint(collider->shapeCenter()) - t.position()) - body.center_of_mass_;
      const btTransform expected = ToBullet(local, math::Normalized(inverse * ct.rotation()));
      if (!SameScale(ct.lossyScale(), collider->built_scale_)) {
        ColliderChanged(*collider);
        break;
      }
      // A newer stamp alone is no reason to rebuild; the child's pose relative to the body must
      // have changed.
      if (!NearlySame(expected, body.compound_->getChildTransform(collider->child_index_))) {
        RebuildBody(body);
        break;
      }
    }
  }
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider& collider = *colliders_[i];
    if (!collider.body_ || collider.object_) SyncOwnObject(collider);
  }
}

void PhysicsWorld::FixedStep(float dt) {
  // Written as !(dt > 0) so that NaN is refused too; stepping_ refuses a call made during a step.
  if (!(dt > 0.0f) || !std::isfinite(dt) || stepping_) return;
  stepping_ = true;
  Settle();
  SyncAll(dt);
  BuildStaleRigs();
  for (RigidBody* body : bodies_) {
    if (body->damping_dt_ != dt) body->ApplyDamping(dt);
    if (body->rig_) body->rig_->BeforeStep(dt);
  }
  // One internal step of exactly dt: no interpolation, no accumulated remainder.
  bullet_->world.stepSimulation(dt, 0, dt);
  WriteBack(dt);
  CollectContacts();
  stepping_ = false;
  DeliverEvents(events_);
  for (std::size_t i = 0; i < impacts_.size(); ++i) {
    RigidBody* body = impacts_[i].body.get();
    if (body && body->impact_listener_ && Live(impacts_[i].impact.other)) {
      // Calls a copy, so a handler may replace the body's listener while it runs.
      const auto listener = body->impact_listener_;
      listener(impacts_[i].impact);
    }
  }
  impacts_.clear();
}

void PhysicsWorld::WriteBack(float dt) {
  for (RigidBody* body : bodies_) {
    if (!body->body_ || body->frozen_ || body->kinematic_) continue;
    btRigidBody& rb = *body->body_;
    if (!rb.isActive()) continue;
    const btTransform& pose = rb.getWorldTransform();
    const Quat rotation = FromBullet(pose.getRotation());
    // Undoes the centre of mass offset: without rotation, a centre at y = 2 and an offset of 0.5
    // put the origin at 1.5.
    const Vec3 position = FromBullet(pose.getOrigin()) - math::Rotate(rotation, body->center_of_mass_);
    Transform& t = body->transform();
    const bool broken = !IsFinite(position) || !IsFinite(rotation) || !IsFinite(FromBullet(rb.getLinearVelocity()));
    // A body with a broken pose keeps its last transform, while one that fell keeps the pose it
    // reached. Both are stopped and frozen there.
    if (broken || position.y < floor_height_) {
      if (broken) {
        Log::Warning("Rigid body '{}' lost its pose to non-finite values and was frozen", body->label());
      } else {
        Log::Warning("Rigid body '{}' fell below the world floor (y = {}) and was frozen", body->label(),
                     floor_height_);
        t.SetPositionAndRotation(position, rotation);
      }
      body->frozen_ = true;
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
      const btTransform safe = ToBullet(body->worldCenterOfMass(), t.rotation());
      rb.setWorldTransform(safe);
      rb.setInterpolationWorldTransform(safe);
      rb.forceActivationState(DISABLE_SIMULATION);
      body->stamp_ = t.changeStamp();
      continue;
    }
    t.SetPositionAndRotation(position, rotation);
    body->stamp_ = t.changeStamp();
    body->last_position_ = position;
    // The colliders on children moved along with the body; recording their stamps keeps SyncAll
    // from checking them as moved by hand.
    for (Collider* collider : body->colliders_) collider->stamp_ = collider->transform().changeStamp();
    if (body->rig_) body->rig_->AfterStep(dt);
    for (Collider* trigger : body->triggers_) SyncOwnObject(*trigger);
  }
  // The loop above skips kinematic and frozen bodies before it reaches their rigs, so those get
  // their AfterStep here.
  for (RigidBody* body : bodies_) {
    if (body->rig_ && (body->kinematic_ || body->frozen_)) body->rig_->AfterStep(dt);
  }
}

}  // namespace platform
