/*
 * Stores a wheel's checked inputs and its last ground contact, and registers the wheel with
 * PhysicsWorld when it is enabled. A refused input leaves the old value in place.
 */
#include "platform/physics/wheel_collider.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform {

void WheelCollider::SetSteerAngle(float degrees) {
  if (guard_.Accept(degrees, 0, "steer angle", name())) steer_angle_ = degrees;
}

void WheelCollider::SetMotorTorque(float torque) {
  if (guard_.Accept(torque, 1, "motor torque", name())) motor_torque_ = torque;
}

void WheelCollider::SetBrakeTorque(float torque) {
  if (guard_.Accept(torque, 2, "brake torque", name())) brake_torque_ = std::max(0.0f, torque);
}

std::optional<WheelHit> WheelCollider::GetGroundHit() const {
  if (!grounded_) return std::nullopt;
  WheelHit hit = hit_;
  // The ground may have gone since the step that touched it (a tile unloaded meanwhile).
  hit.collider = hit_collider_.get();
  return hit;
}

Vec3 WheelCollider::positionInVehicle() const {
  // Without a body, the parent's frame stands in for the vehicle's.
  if (!body_) return transform().localPosition();
  return body_->transform().InverseTransformPoint(transform().position());
}

void WheelCollider::OnEnable() { PhysicsWorld::Of(engine()).AddWheel(*this); }

void WheelCollider::OnDisable() {
  if (registered_) PhysicsWorld::Of(engine()).RemoveWheel(*this);
  // Without this, GetGroundHit would go on returning the contact from before the wheel was
  // switched off.
  grounded_ = false;
}

// A parked wheel is no longer registered but still sits on its body's rig, so it has to be
// forgotten there instead.
WheelCollider::~WheelCollider() {
  if (registered_) PhysicsWorld::Of(engine()).RemoveWheel(*this);
  else if (parked_) PhysicsWorld::ForgetParked(*this);
}

}  // namespace platform
