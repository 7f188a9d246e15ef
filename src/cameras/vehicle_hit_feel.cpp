#include "cameras/vehicle_hit_feel.hpp"

#include <algorithm>
#include <cmath>

#include "cameras/camera_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/kits/vehicle_controller.hpp"

namespace game {

float VehicleHitFeel::VolumeFor(float speedChange) const {
  if (!std::isfinite(speedChange) || speedChange < threshold) return 0.0f;
  const float span = std::max(fullAt - threshold, 1e-3f);
  return std::min(1.0f, minVolume + (1.0f - minVolume) * (speedChange - threshold) / span);
}

void VehicleHitFeel::Start() {
  // A source of its own, so that the vehicle's other sounds are not disturbed.
  platform::GameObject* holder = engine().CreateGameObject("HitSound", &transform());
  m_source = holder->AddComponent<platform::AudioSource>();
  if (const auto* vehicle = GetComponent<platform::VehicleController>()) m_lastImpact = vehicle->impactCount();
}

void VehicleHitFeel::FixedUpdate() {
  const auto* vehicle = GetComponent<platform::VehicleController>();
  if (!vehicle) return;
  // Several contacts of one blow come in the same step: the hardest one is the hit.
  float hardest = 0.0f;
  for (const platform::VehicleImpact& impact : vehicle->recentImpacts()) {
    if (impact.number <= m_lastImpact) continue;
    if (impact.staticWorld && std::isfinite(impact.speedChange)) hardest = std::max(hardest, impact.speedChange);
  }
  m_lastImpact = vehicle->impactCount();
  const float volume = VolumeFor(hardest);
  if (volume <= 0.0f) return;
  if (platform::AudioSource* source = m_source.get(); source && thudClip) source->PlayOneShot(thudClip, volume);
  if (CameraController* camera = cameraController.get()) camera->Shake(volume);
}

}  // namespace game
