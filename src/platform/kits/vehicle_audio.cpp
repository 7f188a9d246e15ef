#include "platform/kits/vehicle_audio.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/physics/collider.hpp"

namespace platform {

void VehicleAudio::Awake() { controller_ = GetComponent<VehicleController>(); }

const VehicleController* VehicleAudio::controller() const {
  if (!controller_) controller_ = GetComponent<VehicleController>();
  return controller_.get();
}

void VehicleAudio::FixedUpdate() {
  if (const VehicleController* c = controller()) sound_->EngineChanged(c->engineRpm(), c->currentGear(), c->throttleInput());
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

void VehicleAudio::SetSoundSide(std::unique_ptr<VehicleSoundSide> side) {
  sound_ = side ? std::move(side) : std::make_unique<VehicleSoundSide>();
}

}  // namespace platform
