#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/math/vector.hpp"

namespace platform {
class ParticleSystem;
}
namespace Orvik {
class RecyclerManager;
}

namespace game {

/// The smoke of a vehicle's exhaust (on the pipe's object, beside its particle system): a thin
/// idle plume that thickens while the vehicle picks up speed, read from how its object moves, so
/// it serves the player's vehicle and traffic cars alike.
class ExhaustSmoke : public platform::Behaviour {
 public:
  /// Puffs per second standing still, and the most while pulling away hard.
  float idleRate = 10.0f;
  float maxRate = 50.0f;
  /// Extra puffs per second for each m/s² of acceleration.
  float ratePerAcceleration = 15.0f;

  /// The rate for an acceleration of `acceleration` m/s².
  float RateFor(float acceleration) const;

  void OnEnable() override;
  void Update() override;

 private:
  platform::Vec3 last_position_{0.0f};
  float last_speed_ = 0.0f;
  bool primed_ = false;
};

/// Dust thrown up behind the player's vehicle while it runs off the road: a pooled "Dust" puff
/// at each rear wheel every `interval` seconds at speed.
class WheelDust : public platform::Behaviour {
 public:
  float interval = 0.2f;
  /// Slower than this (m/s) throws no dust.
  float minSpeed = 3.0f;

  void Update() override;

 private:
  float last_off_road_ = 0.0f;
  float wait_ = 0.0f;
  platform::Ref<Orvik::RecyclerManager> pools_;
};

/// Sparks where the player's vehicle strikes something hard: a pooled "Sparks" burst at the
/// contact of each impact whose speed change reaches `threshold` m/s.
class CrashSparks : public platform::Behaviour {
 public:
  float threshold = 4.0f;

  void Start() override;
  void Update() override;

 private:
  int last_impact_ = 0;
  platform::Ref<Orvik::RecyclerManager> pools_;
};

}  // namespace game
