/*
 * Holds a body's settings and passes them on to its Bullet body whenever one exists. Settings are
 * stored first, so those made before body_ exists are not lost, whereas forces are dropped without
 * a body. Enabling hands the component to PhysicsWorld and disabling parks it there; the
 * destructor leaves by way of world_ or parked_in_. Mass, constraints and gravity go straight to
 * Bullet, but a new centre of mass or kinematic state goes through PhysicsWorld::BodyChanged.
 */
#include "platform/physics/rigid_body.hpp"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/physics/wheel_rig.hpp"

namespace platform {
namespace {

enum Field { kMass, kDrag, kAngularDrag, kCenter, kVelocity, kAngularVelocity, kForce, kTorque, kPoint };

// Bullet keeps (1 - damping)^dt of the velocity per step; drag d keeps 1 - d·dt.
float DampingFor(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  // At drag 1 and a 0.02 s step, kept is 0.98; raised to the 50th power that is about 0.364, so
  // the damping is about 0.636. Bullet then raises 0.364 to the power 0.02 and gets the wanted
  // 0.98 back.
  const float kept = 1.0f - drag * dt;
  // Drag 60 at 0.02 s would give -0.2, and a negative base with a fractional exponent makes
  // std::pow return NaN. Damping 1 stops the body within the step instead.
  if (kept <= 0.0f) return 1.0f;
  return std::clamp(1.0f - std::pow(kept, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  if (world_) world_->RemoveBody(*this);
  else if (parked_in_) parked_in_->ForgetParked(*this);
}

std::string RigidBody::label() const { return name(); }

void RigidBody::OnEnable() { PhysicsWorld::Of(engine()).AddBody(*this); }

void RigidBody::OnDisable() {
  if (world_) world_->ParkBody(*this);
}

const std::vector<WheelCollider*>& RigidBody::wheels() const { return wheels_; }

void RigidBody::SetMass(float mass) {
  if (!guard_.Accept(mass, kMass, "mass", name())) return;
  if (mass <= 0.0f) {
    Log::Warning("Rejected mass {} for '{}'; keeping {}", mass, name(), mass_);
    return;
  }
  mass_ = mass;
  if (body_) ApplyMassProperties();
}

void RigidBody::SetDrag(float drag) {
  if (!guard_.Accept(drag, kDrag, "drag", name())) return;
  drag_ = std::max(0.0f, drag);
  // No real step lasts 0 s, so this marks the damping held by Bullet as converted from an old
  // drag.
  damping_dt_ = 0.0f;
}

void RigidBody::SetAngularDrag(float drag) {
  if (!guard_.Accept(drag, kAngularDrag, "angular drag", name())) return;
  angular_drag_ = std::max(0.0f, drag);
  damping_dt_ = 0.0f;
}

void RigidBody::SetUseGravity(bool use) {
  use_gravity_ = use;
  if (body_ && world_) body_->setGravity(use ? ToBullet(world_->gravity()) : btVector3(0, 0, 0));
}

void RigidBody::SetIsKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (PhysicsWorld* world = world_ ? world_ : parked_in_) world->BodyChanged(*this);
}

void RigidBody::SetConstraints(std::uint32_t constraints) {
  constraints_ = constraints;
  if (body_) ApplyFactors();
}

void RigidBody::SetCenterOfMass(const Vec3& center) {
  if (!guard_.Accept(center, kCenter, "centre of mass", name())) return;
  center_of_mass_ = center;
  stamp_ = ~std::uint64_t{0};  // the Bullet pose moves with the centre
  if (PhysicsWorld* world = world_ ? world_ : parked_in_) world->BodyChanged(*this);
}

Vec3 RigidBody::worldCenterOfMass() const {
  return transform().position() + math::Rotate(transform().rotation(), center_of_mass_);
}

Vec3 RigidBody::velocity() const { return body_ ? FromBullet(body_->getLinearVelocity()) : pending_velocity_; }

void RigidBody::SetVelocity(const Vec3& velocity) {
  if (!guard_.Accept(velocity, kVelocity, "velocity", name())) return;
  // Stored even for a frozen body, although Bullet is not told then.
  pending_velocity_ = velocity;
  if (body_ && !frozen_) {
    body_->setLinearVelocity(ToBullet(velocity));
    body_->activate();
  }
}

Vec3 RigidBody::angularVelocity() const {
  return body_ ? FromBullet(body_->getAngularVelocity()) : pending_angular_velocity_;
}

void RigidBody::SetAngularVelocity(const Vec3& velocity) {
  if (!guard_.Accept(velocity, kAngularVelocity, "angular velocity", name())) return;
  pending_angular_velocity_ = velocity;
  if (body_ && !frozen_) {
    body_->setAngularVelocity(ToBullet(velocity));
    body_->activate();
  }
}

Vec3 RigidBody::GetPointVelocity(const Vec3& worldPoint) const {
  if (!body_) return pending_velocity_;
  // Bullet wants the offset from the centre of mass in world axes and returns v + ω × r: a spin of
  // (0, 2, 0) at offset (1, 0, 0) adds (0, 0, -2).
  return FromBullet(body_->getVelocityInLocalPoint(ToBullet(worldPoint) - body_->getCenterOfMassPosition()));
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
  if (!guard_.Accept(force, kForce, "force", name())) return;
  if (!body_ || kinematic_ || frozen_) return;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    // Bullet divides the force by the mass, so multiplying first cancels that: 2 m/s² on 1200 kg
    // is 2400 N.
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    // The apply calls honour the linear factor but setLinearVelocity does not, so frozen axes are
    // masked here.
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor()); break;
  }
  body_->activate();
}

void RigidBody::AddRelativeForce(const Vec3& force, ForceMode mode) {
  AddForce(transform().TransformDirection(force), mode);
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!guard_.Accept(force, kForce, "force", name()) || !guard_.Accept(worldPoint, kPoint, "force point", name())) return;
  if (!body_ || kinematic_ || frozen_) return;
  const btVector3 arm = ToBullet(worldPoint) - body_->getCenterOfMassPosition();
  btVector3 f = ToBullet(force);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) body_->applyForce(f, arm);
  else body_->applyImpulse(f, arm);
  body_->activate();
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!guard_.Accept(torque, kTorque, "torque", name())) return;
  if (!body_ || kinematic_ || frozen_) return;
  const btVector3 t = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    // Inverting the inverse inertia gives the inertia tensor, which turns an angular acceleration
    // into a torque. Kinematic bodies have returned above, so their zero inverse is not inverted
    // here.
    case ForceMode::Acceleration: body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t); break;
  }
  body_->activate();
}

bool RigidBody::IsSleeping() const { return body_ && !body_->isActive(); }

void RigidBody::WakeUp() {
  if (body_ && !frozen_) body_->activate(true);
}

void RigidBody::SetImpactListener(std::function<void(const Impact&)> listener) {
  impact_listener_ = std::move(listener);
}

void RigidBody::ApplyDamping(float dt) {
  damping_dt_ = dt;
  if (body_) body_->setDamping(DampingFor(drag_, dt), DampingFor(angular_drag_, dt));
}

void RigidBody::ApplyFactors() {
  // A factor of 0 blocks a world axis and 1 leaves it free: kFreezeRotationX with kFreezeRotationZ
  // gives the angular factor (0, 1, 0).
  const auto axis = [&](std::uint32_t bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
  body_->setLinearFactor(btVector3(axis(kFreezePositionX), axis(kFreezePositionY), axis(kFreezePositionZ)));
  body_->setAngularFactor(btVector3(axis(kFreezeRotationX), axis(kFreezeRotationY), axis(kFreezeRotationZ)));
}

void RigidBody::ApplyMassProperties() {
  const float mass = kinematic_ ? 0.0f : mass_;
  btVector3 inertia(0, 0, 0);
  // The fallback equals a solid sphere of radius 0.5, since 0.4 · m · 0.5² is 0.1 · m.
  if (mass > 0.0f) {
    if (compound_ && compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(mass, inertia);
    else inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a body without colliders spins like a small ball
  }
  int flags = body_->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body_->setCollisionFlags(flags);
  body_->setMassProps(mass, inertia);
  // setMassProps sets the local inertia; the world tensor that AddTorque reads has to be refreshed
  // after it.
  body_->updateInertiaTensor();
  // A kinematic body is kept awake because its transform moves it. Turned dynamic, it may sleep
  // again unless it is frozen or has wheels; forceActivationState is needed because
  // setActivationState will not leave DISABLE_DEACTIVATION.
  if (kinematic_) body_->setActivationState(DISABLE_DEACTIVATION);
  else if (!frozen_ && body_->getActivationState() == DISABLE_DEACTIVATION && !rig_ && wheels_.empty())
    body_->forceActivationState(ACTIVE_TAG);
}

}  // namespace platform
