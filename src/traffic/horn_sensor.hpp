#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class AudioSource;
class Transform;
}  // namespace platform

namespace game {

/// Sounds a vehicle's horn once something comes close in front of it: three short rays, then a
/// wait of 2 to 5 seconds before it may sound again.
class hornSensor : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> raycastPoint;
  std::uint32_t layerMask = 0;
  platform::Ref<platform::AudioSource> horn;
  float waitingTime = 0.0f;
  float lentgh = 8.0f;
  float rotate = 0.0f;
  float posisi = 0.0f;
  /// How often it has sounded (with or without a horn sound).
  int honks = 0;

  void Update() override;
};

}  // namespace game
