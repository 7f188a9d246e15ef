/*
 * Reads the vehicle controller on the same object each physics step and reports engine state and
 * tyre slide to the sound side. Without a controller nothing is reported and the getters return 0.
 */
#include "platform/kits/vehicle_audio.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace platform {

void VehicleAudio::Awake() { controller_ = GetComponent<VehicleController>(); }

// Looks the controller up again while the reference is empty, so one added after Awake is still
// found.
const VehicleController* VehicleAudio::controller() const {
  if (!controller_) controller_ = GetComponent<VehicleController>();
  return controller_.get();
}

void VehicleAudio::FixedUpdate() {
  const VehicleController* c = controller();
  if (!c) return;
  sound_->EngineChanged(c->engineRpm(), c->currentGear(), c->throttleInput());
  // The worst-sliding grounded tyre decides how loud the skid is.
  float slide = 0.0f;
  // A grip of 0.7 counts as a slide of 0.3. Wheels in the air are skipped, and with none grounded
  // Skid still receives 0.
  for (const WheelCollider* wheel : c->wheels()) {
    if (const auto hit = wheel->GetGroundHit()) slide = std::max(slide, 1.0f - std::clamp(hit->grip, 0.0f, 1.0f));
  }
  sound_->Skid(slide);
}

void VehicleAudio::OnTriggerEnter(Collider& other) {
  if (other.isTrigger() && other.CompareTag("Finish")) Finish = true;
}

float VehicleAudio::engineRpm() const {
  const VehicleController* c = controller();
  return c ? c->engineRpm() : 0.0f;
}

int VehicleAudio::currentGear() const {
  const VehicleController* c = controller();
  return c ? c->currentGear() : 0;
}

// Null installs the default side, so sound_ can be dereferenced everywhere without a check.
void VehicleAudio::SetSoundSide(std::unique_ptr<VehicleSoundSide> side) {
  sound_ = side ? std::move(side) : std::make_unique<VehicleSoundSide>();
}

}  // namespace platform
