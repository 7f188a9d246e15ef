#include "cameras/engine_sound.hpp"

#include <cmath>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"

namespace game {

int EngineSound::CodeOf(CameraController::Mode mode) {
  switch (mode) {
    case CameraController::Mode::Follow: return 1;
    case CameraController::Mode::Orbit: return 2;
    case CameraController::Mode::Driver: return 3;
    case CameraController::Mode::Cinematic: return 4;
  }
  return 0;
}

void EngineSound::Start() {
  if (!carCamera) carCamera = engine().Find(kCameraName);
  if (!cameraController) {
    if (platform::GameObject* camera = carCamera.get()) cameraController = camera->GetComponentInParent<CameraController>();
  }
}

void EngineSound::LateUpdate() {
  const CameraController* controller = cameraController.get();
  if (!controller) return;
  // The mode counts from 0 (Driver); the applied set is kept as its code, so compare codes.
  const int code = CodeOf(controller->mode);
  if (code == currentCamera) return;
  currentCamera = code;
  SetClip(code == CodeOf(CameraController::Mode::Driver) ? audioClipInt : audioClipExt);
}

void EngineSound::SetClip(const std::shared_ptr<const platform::AudioClip>& clip) {
  platform::AudioSource* source = GetComponent<platform::AudioSource>();
  if (!source || !clip || source->clip == clip) return;
  const bool playing = source->isPlaying();
  const float at = source->time();
  source->clip = clip;
  if (!playing) return;
  // The recordings share their length and firing pattern: the other one takes over in step.
  const float length = clip->length();
  source->SetTime(length > 0.0f && std::isfinite(at) ? std::fmod(at, length) : 0.0f);
  source->Play();
}

}  // namespace game
