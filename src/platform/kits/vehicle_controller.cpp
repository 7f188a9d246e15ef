#include "platform/kits/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/kits/road_surface.hpp"
#include "platform/kits/vehicle_audio.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace platform {

WheelCollider* AddTunedWheel(Engine& engine, Transform& parent, const VehicleTuning& tuning, std::size_t axle, int side) {
  const AxleTuning& a = tuning.axles[axle];
  GameObject* holder = engine.CreateGameObject("Wheel " + std::to_string(axle) + (side < 0 ? "L" : "R"), &parent);
  holder->transform().SetLocalPosition({static_cast<float>(side) * a.halfTrack, tuning.connectionHeight, a.z});
  auto* wheel = holder->AddComponent<WheelCollider>();
  wheel->radius = tuning.wheelRadius;
  wheel->suspensionDistance = tuning.suspensionDistance;
  wheel->spring = tuning.spring;
  wheel->damper = tuning.damper;
  wheel->frictionSlip = tuning.frictionSlip;
  wheel->rollInfluence = tuning.rollInfluence;
  return wheel;
}
namespace {

constexpr float kAirDensity = 1.2f;
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.2831853f;
// Below this speed a reversed throttle changes direction instead of braking.
constexpr float kDirectionChangeSpeed = 0.5f;

}  // namespace

VehicleController::VehicleController(std::string vehicleClass) : class_(std::move(vehicleClass)) {}

VehicleController::VehicleController(VehicleTuning tuning) : class_(tuning.vehicleClass), tuning_(std::move(tuning)), tuned_(true) {}

void VehicleController::SetSteerInput(float value) {
  if (guard_.Accept(value, 0, "steer input", name())) steer_ = value;
}
void VehicleController::SetThrottleInput(float value) {
  if (guard_.Accept(value, 1, "throttle input", name())) throttle_ = std::clamp(value, -1.0f, 1.0f);
}
void VehicleController::SetBrakeInput(float value) {
  if (guard_.Accept(value, 2, "brake input", name())) brake_ = std::clamp(value, 0.0f, 1.0f);
}
void VehicleController::SetHandbrakeInput(float value) {
  if (guard_.Accept(value, 3, "handbrake input", name())) handbrake_ = std::clamp(value, 0.0f, 1.0f);
}

void VehicleController::Awake() {
  if (!tuned_) {
    if (auto loaded = LoadVehicleTuning(class_)) tuning_ = std::move(*loaded);
    tuned_ = true;
  }
  rpm_ = tuning_.idleRpm;
  Build();
}

// Uses the body, chassis and wheels the object brings, or builds them from the preset.
void VehicleController::Build() {
  RigidBody* body = GetComponent<RigidBody>();
  if (!body) {
    body = gameObject().AddComponent<RigidBody>();
    body->SetMass(tuning_.mass);
    body->SetCenterOfMass(tuning_.centerOfMass);
    body->SetAngularDrag(0.1f);
    auto* chassis = gameObject().AddComponent<BoxCollider>();
    chassis->SetSize(tuning_.chassisSize);
    chassis->SetCenter(tuning_.chassisCenter);
  }
  body_ = body;
  std::vector<WheelCollider*> existing = gameObject().GetComponentsInChildren<WheelCollider>(true);
  if (existing.empty()) {
    for (std::size_t a = 0; a < tuning_.axles.size(); ++a) {
      for (int side = -1; side <= 1; side += 2) {
        existing.push_back(AddTunedWheel(engine(), transform(), tuning_, a, side));
        wheel_axles_.push_back(tuning_.axles[a]);
      }
    }
  } else {
    // Authored wheels: front ones steer, rear ones drive and hold the handbrake.
    for (WheelCollider* wheel : existing) {
      const bool front = wheel->transform().localPosition().z > 0.0f;
      wheel_axles_.push_back({wheel->transform().localPosition().z, 0.0f, front, !front, !front});
    }
  }
  for (WheelCollider* w : existing) wheel_refs_.emplace_back(w);
  body->SetImpactListener([this](const Impact& impact) {
    ++impact_count_;
    last_impact_speed_ = impact.speedChange;
    const RigidBody* other = impact.other ? impact.other->attachedRigidbody() : nullptr;
    recent_impacts_.push_back({impact_count_, impact.speedChange, impact.point, impact.normal,
                               !other || other->isKinematic()});
    if (recent_impacts_.size() > kRecentImpacts) recent_impacts_.pop_front();
    if (auto* audio = GetComponent<VehicleAudio>()) audio->ReportImpact(impact.speedChange);
  });
}

std::vector<WheelCollider*> VehicleController::wheels() const {
  std::vector<WheelCollider*> live;
  for (const auto& ref : wheel_refs_) {
    if (WheelCollider* w = ref.get()) live.push_back(w);
  }
  return live;
}

float VehicleController::forwardSpeed() const {
  const RigidBody* body = body_.get();
  return body ? glm::dot(body->velocity(), transform().forward()) : 0.0f;
}

void VehicleController::UpdateEngine(float dt, float speed, float& drive, float& braking) {
  // Direction: a throttle against the motion brakes first, then engages the other way.
  braking = brake_;
  drive = 0.0f;
  if (throttle_ > 0.0f) {
    if (gear_ < 0 && speed < -kDirectionChangeSpeed) braking = std::max(braking, throttle_);
    else {
      if (gear_ <= 0) gear_ = 1;
      drive = throttle_;
    }
  } else if (throttle_ < 0.0f) {
    if (gear_ > 0 && speed > kDirectionChangeSpeed) braking = std::max(braking, -throttle_);
    else {
      gear_ = -1;
      drive = -throttle_;
    }
  }
  if (gear_ == 0) gear_ = 1;

  const float ratio = gear_ > 0 ? tuning_.gearRatios[std::min<std::size_t>(gear_ - 1, tuning_.gearRatios.size() - 1)]
                                : tuning_.reverseRatio;
  // Only motion the way the gear drives turns the engine: rolling back in a forward gear (or
  // forward in reverse) the clutch slips, so the engine keeps its pulling speed instead of
  // revving past its cut-off or shifting up while the vehicle runs away down a hill.
  const float geared_speed = std::max(0.0f, gear_ < 0 ? -speed : speed);
  const float wheel_rpm = geared_speed / (kTwoPi * tuning_.wheelRadius) * 60.0f;
  // Below the idle speed of the gear the clutch slips: the engine revs with the throttle.
  const float slip_rpm = tuning_.idleRpm + drive * (tuning_.shiftDownRpm - tuning_.idleRpm);
  const float target = std::max({tuning_.idleRpm, wheel_rpm * ratio * tuning_.finalDrive, slip_rpm});
  rpm_ += (target - rpm_) * std::min(1.0f, dt * 10.0f);

  shift_timer_ = std::max(0.0f, shift_timer_ - dt);
  const int top = static_cast<int>(tuning_.gearRatios.size());
  if (gear_ > 0 && shift_timer_ <= 0.0f) {
    if (rpm_ > tuning_.shiftUpRpm && gear_ < top && drive > 0.0f) {
      ++gear_;
      shift_timer_ = tuning_.shiftTime;
    } else if (rpm_ < tuning_.shiftDownRpm && gear_ > 1) {
      --gear_;
      shift_timer_ = tuning_.shiftTime * 0.5f;
    }
  }
  if (shift_timer_ > 0.0f && drive > 0.0f && gear_ > 0) drive = 0.0f;  // no torque while shifting
}

void VehicleController::FixedUpdate() {
  RigidBody* body = body_.get();
  if (!body) return;
  const float dt = engine().time().fixedDeltaTime;
  // The wheels' contacts are those of the step just simulated. With no wheel on anything the
  // vehicle is in the air (dropped where it was put down, at the start or after a tile change):
  // that is not time off the road.
  const std::vector<WheelCollider*> live = wheels();
  // A contact whose collider has gone since (a tile unloaded) touches nothing.
  const bool grounded = std::any_of(live.begin(), live.end(), [](const WheelCollider* w) {
    const std::optional<WheelHit> hit = w->GetGroundHit();
    return hit && hit->collider;
  });
  if (grounded && std::none_of(live.begin(), live.end(), [](const WheelCollider* w) { return IsOnRoadSurface(*w); })) {
    off_road_seconds_ += dt;
  }
  const float speed = forwardSpeed();
  float drive = 0.0f;
  float braking = 0.0f;
  UpdateEngine(dt, speed, drive, braking);

  const float ratio = gear_ > 0 ? tuning_.gearRatios[std::min<std::size_t>(gear_ - 1, tuning_.gearRatios.size() - 1)]
                                : tuning_.reverseRatio;
  const float engine_torque = rpm_ >= tuning_.maxRpm ? 0.0f : tuning_.TorqueAt(rpm_) * drive;
  const float axle_torque = engine_torque * ratio * tuning_.finalDrive * tuning_.efficiency * (gear_ < 0 ? -1.0f : 1.0f);

  const float abs_speed = std::abs(speed);
  const float limit = tuning_.maxSteerAngle +
                      (tuning_.highSpeedSteerAngle - tuning_.maxSteerAngle) * std::clamp(abs_speed / tuning_.highSpeed, 0.0f, 1.0f);
  steer_angle_ = std::clamp(steer_, -1.0f, 1.0f) * limit;

  int driven = 0;
  for (const AxleTuning& a : wheel_axles_) driven += a.driven ? 1 : 0;
  const float rolling_torque =
      tuning_.rollingResistance * tuning_.mass * kGravity / std::max<std::size_t>(wheel_refs_.size(), 1) * tuning_.wheelRadius;
  for (std::size_t i = 0; i < wheel_refs_.size(); ++i) {
    WheelCollider* wheel = wheel_refs_[i].get();
    if (!wheel) continue;
    const AxleTuning& axle = wheel_axles_[i];
    if (axle.steered) wheel->SetSteerAngle(steer_angle_);
    const float motor = axle.driven && driven > 0 ? axle_torque / driven : 0.0f;
    float brake_torque = braking * tuning_.brakeTorque;
    if (axle.handbrake) brake_torque += handbrake_ * tuning_.handbrakeTorque;
    if (brake_torque <= 0.0f && motor == 0.0f) brake_torque = rolling_torque;
    wheel->SetMotorTorque(motor);
    wheel->SetBrakeTorque(brake_torque);
  }
  // Air drag against the motion.
  const Vec3 velocity = body->velocity();
  const float v2 = glm::dot(velocity, velocity);
  if (v2 > 1e-4f) body->AddForce(-velocity * (0.5f * kAirDensity * tuning_.dragArea * std::sqrt(v2)));
}

std::optional<RaycastHit> VehicleController::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                     std::uint32_t layerMask) const {
  return PhysicsWorld::Of(engine()).Raycast(origin, direction, maxDistance,
                                            {layerMask, QueryTriggers::Ignore, &transform()});
}

std::optional<RaycastHit> VehicleController::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                        float maxDistance, std::uint32_t layerMask) const {
  return PhysicsWorld::Of(engine()).SphereCast(origin, radius, direction, maxDistance,
                                               {layerMask, QueryTriggers::Ignore, &transform()});
}

}  // namespace platform
