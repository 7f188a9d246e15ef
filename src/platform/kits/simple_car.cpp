/*
 * Turns pedal and steering values into torques and angles on the wheel colliders below the car,
 * all within one call to Drive. Awake orders the wheels front to back and Drive relies on that
 * order: the first two steer and pull, the others take the handbrake. Build assembles the parts
 * such a car needs.
 */
#include "platform/kits/simple_car.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace platform {
namespace {

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void SimpleCar::Awake() {
  body_ = GetComponent<RigidBody>();
  wheels_ = gameObject().GetComponentsInChildren<WheelCollider>(true);
  // Larger local z is further forward; the stable sort leaves wheels with equal z in the order
  // they were found.
  std::stable_sort(wheels_.begin(), wheels_.end(), [](WheelCollider* a, WheelCollider* b) {
    return a->transform().localPosition().z > b->transform().localPosition().z;
  });
  wheel_refs_.assign(wheels_.begin(), wheels_.end());
}

// The raw pointers mirror wheel_refs_. As soon as one reference has gone null both lists are
// rebuilt, so callers should ask again rather than hold on to a pointer from an earlier call.
const std::vector<WheelCollider*>& SimpleCar::wheels() const {
  for (std::size_t i = 0; i < wheel_refs_.size(); ++i) {
    if (wheel_refs_[i]) continue;
    // A wheel was destroyed: keep only the live ones, in order.
    std::erase_if(wheel_refs_, [](const Ref<WheelCollider>& r) { return !r; });
    wheels_.clear();
    for (const auto& r : wheel_refs_) wheels_.push_back(r.get());
    break;
  }
  return wheels_;
}

float SimpleCar::forwardSpeed() const {
  const RigidBody* body = body_.get();
  return body ? glm::dot(body->velocity(), transform().forward()) : 0.0f;
}

void SimpleCar::Drive(float accel, float footbrake, float handbrake, float steer) {
  const std::vector<WheelCollider*>& list = wheels();
  if (list.empty()) return;
  accel = std::clamp(Finite(accel), 0.0f, 1.0f);
  footbrake = std::clamp(Finite(footbrake), -1.0f, 0.0f);
  handbrake = std::clamp(Finite(handbrake), 0.0f, 1.0f);
  steer = std::clamp(Finite(steer), -1.0f, 1.0f);

  const float speed = std::abs(forwardSpeed());
  // A top speed of zero or less gives a share of 1, which leaves no motor torque.
  const float share = topSpeed > 0.0f ? std::clamp(speed / topSpeed, 0.0f, 1.0f) : 1.0f;
  // With the defaults at 10 m/s, share is 0.4 and the gear 1 + int(1.6) = 2; pull becomes 1200 *
  // 0.6 * 1.33 = 960, so 480 per front wheel at full accelerator. At top speed the sum is 5, which
  // the clamp brings back to 4.
  gear_ = std::clamp(1 + static_cast<int>(share * gearCount), 1, std::max(gearCount, 1));
  // Lower gears pull harder; the pull fades out at the top speed.
  const float pull = maxMotorTorque * (1.0f - share) * (1.5f - 0.5f * (gear_ - 1) / std::max(gearCount - 1, 1));
  // Front-wheel drive: the first two wheels steer and carry the motor; the rest hold the handbrake.
  const std::size_t count = list.size();
  const std::size_t driven = std::min<std::size_t>(count, 2);
  for (std::size_t i = 0; i < count; ++i) {
    WheelCollider* wheel = list[i];
    const bool front = i < 2;
    // The foot brake value is zero or negative, hence the sign flip: -0.5 gives 1250 on every
    // wheel with the default torque.
    float brake = -footbrake * maxBrakeTorque;
    if (front) {
      wheel->SetSteerAngle(steer * maxSteerAngle);
      wheel->SetMotorTorque(accel * pull / driven);
    } else {
      wheel->SetMotorTorque(0.0f);
      brake += handbrake * maxHandbrakeTorque;
    }
    wheel->SetBrakeTorque(brake);
  }
}

SimpleCar* SimpleCar::Build(GameObject& object, float mass, const Vec3& size, float clearance) {
  auto* body = object.AddComponent<RigidBody>();
  body->SetMass(mass);
  body->SetCenterOfMass({0, clearance + size.y * 0.3f, 0});
  auto* chassis = object.AddComponent<BoxCollider>();
  chassis->SetSize(size);
  chassis->SetCenter({0, clearance + size.y * 0.5f, 0});
  const float radius = 0.33f;
  const float half_track = size.x * 0.5f - 0.15f;
  const float axle = size.z * 0.5f - 0.75f;
  const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  for (int i = 0; i < 4; ++i) {
    GameObject* w = object.engine().CreateGameObject(names[i], &object.transform());
    // Even indices go left and the first two go to the front; the default size puts the wheels at
    // x = ±0.75 and z = ±1.35.
    w->transform().SetLocalPosition({(i % 2 == 0 ? -1.0f : 1.0f) * half_track, radius + 0.2f, i < 2 ? axle : -axle});
    auto* wheel = w->AddComponent<WheelCollider>();
    wheel->radius = radius;
    wheel->suspensionDistance = 0.25f;
    wheel->spring = mass * 9.81f / 4.0f / 0.08f;  // sags 8 cm under the car's weight
    wheel->damper = wheel->spring * 0.1f;
    wheel->frictionSlip = 1.4f;
    wheel->rollInfluence = 0.1f;
  }
  // Added last because Awake looks up the body and the wheels, which must exist by then.
  return object.AddComponent<SimpleCar>();
}

}  // namespace platform
