#pragma once

#include <memory>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kits/vehicle_sound_side.hpp"

namespace platform {

class VehicleController;

/// The vehicle's audio component: engine speed and gear from the vehicle physics on the
/// same object, the arrival flag `Finish`, and the horn and brake operations, which it
/// hands to its sound side.
class VehicleAudio final : public Behaviour {
 public:
  /// Set when a trigger tagged "Finish" touches the vehicle; never cleared.
  bool Finish = false;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

  /// Simulated engine speed in revolutions per minute.
  float engineRpm() const;
  /// Simulated gear (1.. forward, -1 reverse).
  int currentGear() const;

  /// Replaces the sound side (the default one is silent).
  void SetSoundSide(std::unique_ptr<VehicleSoundSide> side);
  VehicleSoundSide& soundSide() { return *sound_; }

  void DoHorn() { sound_->Horn(); }
  void DoSpecial() { sound_->Special(); }
  void DoBrake() { sound_->Brake(); }
  void BrakeDown() { sound_->BrakeDown(); }
  void BrakeUp() { sound_->BrakeUp(); }
  /// Called by the vehicle physics on an impact.
  void ReportImpact(float speedChange) { sound_->Impact(speedChange); }

 private:
  const VehicleController* controller() const;

  mutable Ref<VehicleController> controller_;
  std::unique_ptr<VehicleSoundSide> sound_ = std::make_unique<VehicleSoundSide>();
};

}  // namespace platform
