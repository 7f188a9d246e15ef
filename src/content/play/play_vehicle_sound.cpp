#include "content/play/play_vehicle_sound.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "cameras/engine_sound.hpp"
#include "content/cabin_sounds.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/kits/vehicle_audio.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/kits/vehicle_engine_sound.hpp"

namespace content {

namespace {

// Past three times its recorded speed the engine recording no longer sounds like an engine.
constexpr float kMaxEnginePitch = 3.0f;

}  // namespace

void FitVehicleSound(platform::Engine& engine, platform::GameObject& vehicle) {
  auto* audio = vehicle.GetComponent<platform::VehicleAudio>();
  if (!audio) return;
  platform::EngineSoundTuning tuning;
  if (const auto* controller = vehicle.GetComponent<platform::VehicleController>()) {
    tuning.idleRpm = controller->tuning().idleRpm;
    tuning.maxRpm = controller->tuning().maxRpm;
  }
  tuning.idlePitch = std::min(tuning.idleRpm / kEngineRecordingRpm, kMaxEnginePitch);
  tuning.maxPitch = std::min(tuning.maxRpm / kEngineRecordingRpm, kMaxEnginePitch);

  // The engine start is the drive scene's interface sounds' and the thud of a hit the camera
  // rig's, so neither is doubled here; there is no skid recording.
  platform::VehicleSoundClips clips;
  clips.engine = CabinClip(engine, kEngineExteriorClip);
  clips.horn = CabinClip(engine, kHornClip);
  clips.special = CabinClip(engine, kSpecialHornClip);
  clips.brake = CabinClip(engine, kBrakeHissClip);
  clips.braking = clips.brake;
  auto sound = std::make_unique<platform::VehicleEngineSound>(vehicle, std::move(clips), tuning);
  platform::AudioSource* loop = sound->engineSource();
  audio->SetSoundSide(std::move(sound));

  // The cabin's handlers play these by name from the asset cache.
  CabinClip(engine, kIndicatorTickClip);
  CabinClip(engine, kDoorClip);

  auto* swap = loop->gameObject().AddComponent<game::EngineSound>();
  swap->audioClipInt = CabinClip(engine, kEngineInteriorClip);
  swap->audioClipExt = CabinClip(engine, kEngineExteriorClip);
}

std::vector<platform::Template> WithVehicleSound(std::vector<platform::Template> vehicles) {
  for (platform::Template& vehicle : vehicles) {
    if (!vehicle) continue;
    vehicle.build = [build = std::move(vehicle.build)](platform::Engine& engine) {
      platform::GameObject* made = build(engine);
      if (made) FitVehicleSound(engine, *made);
      return made;
    };
  }
  return vehicles;
}

}  // namespace content
