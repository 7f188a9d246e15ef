/*
 * Turns the vehicle's state into changes on four audio sources the constructor adds: loops for the
 * engine and the skid, which are started again when found stopped, and plain ones for one-shot
 * effects and the held brake. Each call looks its source up through a Ref and does nothing once
 * that source is gone. Engine speed, throttle, slide and impact values that are not finite are
 * caught before they can reach a source.
 */
#include "platform/kits/vehicle_engine_sound.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace platform {
namespace {

AudioSource* AddSource(GameObject& vehicle, const std::shared_ptr<const AudioClip>& clip, bool loop) {
  auto* source = vehicle.AddComponent<AudioSource>();
  source->clip = clip;
  source->loop = loop;
  source->spatialBlend = 1.0f;  // heard from where the vehicle is
  source->minDistance = 5.0f;
  source->maxDistance = 200.0f;
  return source;
}

}  // namespace

VehicleEngineSound::VehicleEngineSound(GameObject& vehicle, VehicleSoundClips clips, EngineSoundTuning tuning)
    : clips_(std::move(clips)), tuning_(tuning) {
  GameObject* engine_object = vehicle.engine().CreateGameObject("EngineSound", &vehicle.transform());
  engine_ = AddSource(*engine_object, clips_.engine, true);
  skid_ = AddSource(vehicle, clips_.skid, true);
  effects_ = AddSource(vehicle, nullptr, false);
  brake_ = AddSource(vehicle, clips_.braking, false);
  brake_->volume = kBrakingVolume;
}

float VehicleEngineSound::PitchFor(float rpm) const {
  const float span = std::max(tuning_.maxRpm - tuning_.idleRpm, 1.0f);
  const float t = std::clamp((rpm - tuning_.idleRpm) / span, 0.0f, 1.0f);
  return tuning_.idlePitch + (tuning_.maxPitch - tuning_.idlePitch) * t;
}

void VehicleEngineSound::EngineChanged(float rpm, int /*gear*/, float throttle) {
  AudioSource* engine = engine_.get();
  if (!engine || !engine->clip) return;
  // Runs on the first call that finds an engine clip; without that clip the start sound is not
  // played either.
  if (!started_) {
    started_ = true;
    OneShot(clips_.start, 1.0f);
  }
  // Reverse throttle is negative, so its size counts: -0.5 sounds as loud as 0.5.
  const float push = std::clamp(std::isfinite(throttle) ? std::abs(throttle) : 0.0f, 0.0f, 1.0f);
  engine->pitch = PitchFor(std::isfinite(rpm) ? rpm : tuning_.idleRpm);
  engine->volume = tuning_.idleVolume + (tuning_.fullThrottleVolume - tuning_.idleVolume) * push;
  if (!engine->isPlaying()) engine->Play();
}

void VehicleEngineSound::Skid(float amount) {
  AudioSource* skid = skid_.get();
  if (!skid || !skid->clip) return;
  const bool heard = std::isfinite(amount) && amount > tuning_.skidThreshold;
  if (!heard) {
    if (skid->isPlaying()) skid->Stop();
    return;
  }
  skid->volume = std::clamp(amount, 0.0f, 1.0f);
  if (!skid->isPlaying()) skid->Play();
}

void VehicleEngineSound::Impact(float speedChange) {
  if (!std::isfinite(speedChange) || speedChange < tuning_.impactThreshold) return;
  // A change of 5 m/s plays at 0.5 and 10 m/s or more at full volume; the floor of 0.2 keeps the
  // lightest impacts audible.
  OneShot(clips_.impact, std::clamp(speedChange / 10.0f, 0.2f, 1.0f));
}

void VehicleEngineSound::Horn() { OneShot(clips_.horn, kEffectVolume); }
void VehicleEngineSound::Special() { OneShot(clips_.special, kEffectVolume); }
void VehicleEngineSound::Brake() { OneShot(clips_.brake, kEffectVolume); }

void VehicleEngineSound::BrakeDown() {
  if (AudioSource* brake = brake_.get(); brake && brake->clip) brake->Play();
}

void VehicleEngineSound::BrakeUp() {
  if (AudioSource* brake = brake_.get()) brake->Stop();
}

void VehicleEngineSound::OneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
  AudioSource* effects = effects_.get();
  if (effects && clip) effects->PlayOneShot(clip, volume);
}

}  // namespace platform
