#pragma once

#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

class CameraController;

/// On the player's vehicle: a hit on something that does not give way (a building, a sign, a
/// barrier) plays a thud as loud as the hit was hard and shakes the driving camera. Hits that
/// change the vehicle's speed by less than `threshold` (a kerb touch) are not felt. It reads the
/// vehicle physics' impacts every physics step.
class VehicleHitFeel : public platform::Behaviour {
 public:
  /// The thud, played once per step with a hit.
  std::shared_ptr<const platform::AudioClip> thudClip;
  /// The camera that shakes (none: only the sound).
  platform::Ref<CameraController> cameraController;
  /// Speed the hit takes off the vehicle (m/s) below which nothing is heard, and at which the
  /// thud and the shake are full.
  float threshold = 1.5f;
  float fullAt = 12.0f;
  /// The quietest thud, just above the threshold.
  float minVolume = 0.25f;

  /// How loud a hit that changed the vehicle's speed by `speedChange` m/s sounds: 0 below the
  /// threshold, then rising to 1 at `fullAt`.
  float VolumeFor(float speedChange) const;

  /// Takes the sound source it plays through (its own, on a child) and skips earlier hits.
  void Start() override;
  /// Feels the hits of the last physics step.
  void FixedUpdate() override;

 private:
  platform::Ref<platform::AudioSource> m_source;
  int m_lastImpact = 0;
};

}  // namespace game
