/*
 * Runs wheel colliders as one Bullet raycast vehicle. The constructor adds a Bullet wheel per
 * collider in the order of wheels_, so one index reaches the collider, its btWheelInfo and its
 * entry in the raycaster's hits. BeforeStep fills in the tuning and empties hits, the vehicle
 * casts its wheel rays while Bullet steps, and AfterStep copies the results back, so the three
 * must run in that order.
 */
#include "platform/physics/wheel_rig.hpp"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/exact_box_ray.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace platform {
namespace {

constexpr float kGravity = 9.81f;

// Nearest solid hit that is not the vehicle itself, on the layers the body collides with.
struct WheelRayCallback final : btCollisionWorld::RayResultCallback {
  const btCollisionObject* self;
  std::uint32_t mask;
  const PhysicsWorld& world;
  btVector3 from, to, point, normal;
  const Collider* collider = nullptr;

  WheelRayCallback(const btCollisionObject* self, std::uint32_t mask, const PhysicsWorld& world,
                   const btVector3& from, const btVector3& to)
      : self(self), mask(mask), world(world), from(from), to(to) {}

  // Tests only the object's group against the mask: with mask 0b101, group 0b100 passes and group
  // 0b010 does not.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == self || !object->hasContactResponse()) return false;
    return (proxy->m_collisionFilterGroup & static_cast<int>(mask)) != 0;
  }

  // Overwrites the previous hit without comparing; the returned fraction becomes the new limit, so
  // later hits must be nearer.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    point.setInterpolate3(from, to, result.m_hitFraction);
    // For a compound shape Bullet passes the child's index in m_triangleIndex; -1 means there is
    // none.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    collider = world.ColliderOf(m_collisionObject, child);
    return result.m_hitFraction;
  }
};

}  // namespace

class WheelRig::Raycaster final : public btVehicleRaycaster {
 public:
  Raycaster(const PhysicsWorld& world, btDiscreteDynamicsWorld& bullet, const btCollisionObject* self,
            std::uint32_t mask)
      : mask_(mask), world_(world), bullet_(bullet), self_(self) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    WheelRayCallback callback(self_, mask_, world_, from, to);
    ExactBoxRay::Cast(bullet_, from, to, callback);
    const Collider* hit = callback.hasHit() ? callback.collider : nullptr;
    // A miss is recorded too, as null, or the entries of later wheels would shift to the wrong
    // index.
    hits.push_back(hit);
    // Null tells the vehicle that this wheel found no ground.
    if (!callback.hasHit()) return nullptr;
    result.m_hitPointInWorld = callback.point;
    result.m_hitNormalInWorld = callback.normal.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
  }

  std::vector<const Collider*> hits;  // ground collider of each wheel, in cast order
  std::uint32_t mask_;

 private:
  const PhysicsWorld& world_;
  btDiscreteDynamicsWorld& bullet_;
  const btCollisionObject* self_;
};

WheelRig::WheelRig(PhysicsWorld& world, btDiscreteDynamicsWorld& bullet, RigidBody& body,
                   const std::vector<WheelCollider*>& wheels)
    : bullet_(bullet), body_(body), wheels_(wheels) {
  btRigidBody* chassis = body.body_.get();
  raycaster_ = std::make_unique<Raycaster>(world, bullet, chassis,
                                           world.collisionMatrix().MaskOf(body.gameObject().layer()));
  btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);
  // With an unrotated body at (10, 0, 0), a centre of mass at (0, 0.5, 0) and a wheel at (11, 0,
  // 2), the connection point is (1, -0.5, 2).
  const Vec3 body_position = body.transform().position();
  const Quat inverse_rotation = math::Inverse(body.transform().rotation());
  for (WheelCollider* wheel : wheels_) {
    // Connection points are in the frame of the centre of mass.
    const Vec3 local = math::Rotate(inverse_rotation, wheel->transform().position() - body_position) - body.centerOfMass();
    // Suspension points down and the axle along -X; a wheel ahead of the centre of mass counts as
    // a front wheel, one exactly level with it does not.
    vehicle_->addWheel(ToBullet(local), btVector3(0, -1, 0), btVector3(-1, 0, 0), wheel->suspensionDistance,
                       wheel->radius, tuning, local.z > 0.0f);
  }
  // A chassis put to sleep while standing would not respond to its wheels' forces.
  chassis->setActivationState(DISABLE_DEACTIVATION);
  bullet_.addAction(vehicle_.get());
}

WheelRig::~WheelRig() {
  // The world keeps a bare pointer to the vehicle, so it must let go before vehicle_ is destroyed;
  // a parked vehicle has already been removed.
  if (!parked_) bullet_.removeAction(vehicle_.get());
}

void WheelRig::Park() {
  if (parked_) return;
  parked_ = true;
  bullet_.removeAction(vehicle_.get());
}

void WheelRig::Unpark() {
  if (!parked_) return;
  parked_ = false;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    btWheelInfo& info = vehicle_->getWheelInfo(i);
    // Bullet keeps turning an airborne wheel by its last m_deltaRotation, so the old spin would
    // otherwise carry on.
    info.m_rotation = 0.0f;
    info.m_deltaRotation = 0.0f;
    info.m_raycastInfo.m_isInContact = false;
  }
  vehicle_->resetSuspension();
  bullet_.addAction(vehicle_.get());
}

void WheelRig::BeforeStep(float dt) {
  // The floor keeps the divisions below finite for a massless body.
  const float mass = std::max(body_.mass(), 1e-3f);
  raycaster_->hits.clear();
  for (int i = 0; i < static_cast<int>(wheels_.size()); ++i) {
    const WheelCollider& wheel = *wheels_[i];
    btWheelInfo& info = vehicle_->getWheelInfo(i);
    const float radius = std::max(wheel.radius, 0.01f);
    info.m_wheelsRadius = radius;
    info.m_suspensionRestLength1 = std::max(wheel.suspensionDistance, 0.0f);
    // Bullet wants this travel in centimetres: 0.3 becomes 30.
    info.m_maxSuspensionTravelCm = std::max(wheel.suspensionDistance, 0.0f) * 100.0f;
    info.m_suspensionStiffness = wheel.spring / mass;  // Bullet's spring and damper are per unit of mass
    info.m_wheelsDampingCompression = wheel.damper / mass;
    info.m_wheelsDampingRelaxation = wheel.damper / mass;
    info.m_frictionSlip = wheel.frictionSlip;
    info.m_rollInfluence = wheel.rollInfluence;
    // Zero or less selects a default cap of five times the body's weight for each wheel: 49050 N
    // at 1000 kg.
    info.m_maxSuspensionForce = wheel.maxSuspensionForce > 0.0f ? wheel.maxSuspensionForce : 5.0f * mass * kGravity;
    info.m_steering = glm::radians(wheel.steerAngle());
    // Bullet ignores the brake of a wheel that has an engine force.
    info.m_engineForce = wheel.brakeTorque() > 0.0f ? 0.0f : wheel.motorTorque() / radius;
    // Bullet takes the brake as an impulse, not a force: torque 1000 at radius 0.5 over 0.02 s
    // gives 40.
    info.m_brake = wheel.brakeTorque() / radius * dt;
  }
}

void WheelRig::AfterStep(float dt) {
  for (int i = 0; i < static_cast<int>(wheels_.size()); ++i) {
    WheelCollider& wheel = *wheels_[i];
    const btWheelInfo& info = vehicle_->getWheelInfo(i);
    wheel.grounded_ = info.m_raycastInfo.m_isInContact;
    wheel.suspension_length_ = info.m_raycastInfo.m_suspensionLength;
    // Radians per step to turns per minute: 0.1 rad in 0.02 s is 5 rad/s, about 47.7 rpm.
    wheel.rpm_ = dt > 0.0f ? info.m_deltaRotation / dt * 60.0f / (2.0f * 3.14159265f) : 0.0f;
    if (wheel.grounded_) {
      wheel.hit_.point = FromBullet(info.m_raycastInfo.m_contactPointWS);
      wheel.hit_.normal = FromBullet(info.m_raycastInfo.m_contactNormalWS);
      wheel.hit_.force = info.m_wheelsSuspensionForce;
      wheel.hit_.grip = info.m_skidInfo;
      // Hits is empty if no ray was cast since BeforeStep, as while parked, though the contact
      // flag may remain from an earlier step.
      wheel.hit_.collider = i < static_cast<int>(raycaster_->hits.size())
                                ? const_cast<Collider*>(raycaster_->hits[i])
                                : nullptr;
      wheel.hit_collider_ = wheel.hit_.collider;
    } else {
      wheel.hit_ = WheelHit{};
      wheel.hit_collider_ = nullptr;
    }
    if (Transform* model = wheel.wheelModel.get()) {
      // Bullet clears the wheel's contact flag in this call, so the contact has to be read before
      // it; false poses the wheel from the simulated chassis transform, not the interpolated one.
      vehicle_->updateWheelTransform(i, false);
      const btTransform& pose = vehicle_->getWheelTransformWS(i);
      model->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    }
  }
}

}  // namespace platform
