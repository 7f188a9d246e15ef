#pragma once

#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kits/vehicle_sound_side.hpp"

namespace platform {

class AudioSource;
class GameObject;

/// The clips a vehicle sounds with; any may be missing (that sound stays silent).
struct VehicleSoundClips {
  std::shared_ptr<const AudioClip> engine;   // a loop, recorded at idle speed
  std::shared_ptr<const AudioClip> start;    // the engine starting
  std::shared_ptr<const AudioClip> impact;
  std::shared_ptr<const AudioClip> skid;     // a loop
  std::shared_ptr<const AudioClip> horn;
  std::shared_ptr<const AudioClip> special;  // the special horn
  std::shared_ptr<const AudioClip> brake;    // the air brake letting go
  std::shared_ptr<const AudioClip> braking;  // heard while the brake is held down
};

/// How the engine loop follows the engine: pitch from idle to maximum speed, and a
/// volume that rises with the throttle.
struct EngineSoundTuning {
  float idleRpm = 800.0f;
  float maxRpm = 6000.0f;
  float idlePitch = 0.8f;
  float maxPitch = 2.2f;
  float idleVolume = 0.45f;
  float fullThrottleVolume = 0.9f;
  /// Slides below this are not heard.
  float skidThreshold = 0.15f;
  /// Impacts softer than this (m/s of speed lost) make no sound.
  float impactThreshold = 1.0f;
};

/// The sound side of a vehicle's audio: an engine loop pitched by the engine speed,
/// the start sound on the first step, impacts by how hard they were, a skid loop by
/// how much the tyres slide, horns and the brake. It plays through audio sources it
/// adds to the vehicle; the engine loop has a child object "EngineSound" of its own, so
/// that a component there can tell its source from the others.
class VehicleEngineSound final : public VehicleSoundSide {
 public:
  VehicleEngineSound(GameObject& vehicle, VehicleSoundClips clips, EngineSoundTuning tuning = {});

  void EngineChanged(float rpm, int gear, float throttle) override;
  void Skid(float amount) override;
  void Impact(float speedChange) override;
  void Horn() override;
  void Special() override;
  void Brake() override;
  void BrakeDown() override;
  void BrakeUp() override;

  /// The engine loop's pitch for an engine speed.
  float PitchFor(float rpm) const;
  /// The source of the engine loop (on the child "EngineSound"), or nullptr once it is gone.
  AudioSource* engineSource() const { return engine_.get(); }

  /// Volume of the horns and the brake's release, as a share of the effects source's.
  static constexpr float kEffectVolume = 0.8f;
  /// Volume of the sound while the brake is held: the pedal going down is softer than the release.
  static constexpr float kBrakingVolume = 0.5f;

 private:
  void OneShot(const std::shared_ptr<const AudioClip>& clip, float volume);

  VehicleSoundClips clips_;
  EngineSoundTuning tuning_;
  Ref<AudioSource> engine_;
  Ref<AudioSource> skid_;
  Ref<AudioSource> effects_;
  Ref<AudioSource> brake_;
  bool started_ = false;
};

}  // namespace platform
