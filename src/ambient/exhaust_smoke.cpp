#include "ambient/exhaust_smoke.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/particle_system.hpp"
#include "pools/recycler_manager.hpp"

namespace game {
namespace {

// Hands out a pooled effect when the scene has a pool of that label; a scene built without the
// drive's pools (a showroom, a test bench) simply shows none, and says nothing.
void SpawnEffect(platform::Engine& engine, platform::Ref<Orvik::RecyclerManager>& pools, std::string_view label,
                 const platform::Vec3& at, const platform::Quat& rotation) {
  if (!pools) pools = engine.FindObjectOfType<Orvik::RecyclerManager>();
  Orvik::RecyclerManager* registry = pools.get();
  if (!registry) return;
  for (const Orvik::RecycleBin& pool : registry->Pools) {
    if (pool.Label() == label) {
      registry->GetByLabel(label, at, rotation);
      return;
    }
  }
}

}  // namespace

float ExhaustSmoke::RateFor(float acceleration) const {
  if (!std::isfinite(acceleration)) return idleRate;
  return std::clamp(idleRate + std::max(0.0f, acceleration) * ratePerAcceleration, 0.0f, std::max(idleRate, maxRate));
}

void ExhaustSmoke::OnEnable() {
  primed_ = false;
  // A pooled car comes back elsewhere: the smoke it left where it was taken back goes.
  if (auto* smoke = GetComponent<platform::ParticleSystem>()) smoke->Clear();
}

void ExhaustSmoke::Update() {
  auto* smoke = GetComponent<platform::ParticleSystem>();
  const float dt = engine().time().deltaTime;
  if (!smoke || dt <= 0.0f) return;
  const platform::Vec3 at = transform().position();
  const float speed = primed_ ? glm::length(at - last_position_) / dt : 0.0f;
  // A pooled car handed out elsewhere jumps: that frame is no acceleration.
  const float acceleration = primed_ && speed < 80.0f ? (speed - last_speed_) / dt : 0.0f;
  smoke->rateOverTime = RateFor(acceleration);
  last_position_ = at;
  last_speed_ = speed < 80.0f ? speed : 0.0f;
  primed_ = true;
}

void WheelDust::Update() {
  const auto* vehicle = GetComponent<platform::VehicleController>();
  if (!vehicle) return;
  const float off_road = vehicle->offRoadSeconds();
  const bool on_dirt = off_road > last_off_road_;
  last_off_road_ = off_road;
  wait_ -= engine().time().deltaTime;
  if (!on_dirt || wait_ > 0.0f || std::abs(vehicle->forwardSpeed()) < minSpeed) return;
  wait_ = interval;
  // The rear wheels: those behind the vehicle's middle.
  for (const platform::WheelCollider* wheel : vehicle->wheels()) {
    const platform::Vec3 local = transform().InverseTransformPoint(wheel->transform().position());
    if (local.z > 0.0f) continue;
    const platform::Vec3 ground = wheel->transform().position() - transform().up() * wheel->radius;
    SpawnEffect(engine(), pools_, "Dust", ground, transform().rotation());
  }
}

void CrashSparks::Start() {
  if (const auto* vehicle = GetComponent<platform::VehicleController>()) last_impact_ = vehicle->impactCount();
}

void CrashSparks::Update() {
  const auto* vehicle = GetComponent<platform::VehicleController>();
  if (!vehicle) return;
  for (const platform::VehicleImpact& impact : vehicle->recentImpacts()) {
    if (impact.number <= last_impact_ || !std::isfinite(impact.speedChange) || impact.speedChange < threshold) continue;
    // The burst flies out of the struck surface.
    SpawnEffect(engine(), pools_, "Sparks", impact.point, platform::math::LookRotation(impact.normal));
  }
  last_impact_ = vehicle->impactCount();
}

}  // namespace game
