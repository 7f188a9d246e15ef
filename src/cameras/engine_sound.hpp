#pragma once

#include <memory>

#include "cameras/camera_controller.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// Swaps the engine loop between its interior and exterior recordings as the camera enters or
/// leaves the driver's view. It sits on the object of the engine loop's sound source and only
/// replaces the clip (a clip that was playing carries on from the same point in the other
/// recording); starting and shaping the engine sound is the vehicle audio's work.
class EngineSound : public platform::Behaviour {
 public:
  /// The camera, found by its object name kCameraName before the first frame when not set.
  platform::Ref<platform::GameObject> carCamera;
  /// The driving camera on `carCamera` or above it.
  platform::Ref<CameraController> cameraController;
  /// Which clip set was applied last: 1 Follow, 2 Orbit, 3 Driver, 4 Cinematic; 0 before any.
  int currentCamera = 0;
  std::shared_ptr<const platform::AudioClip> audioClipInt;
  std::shared_ptr<const platform::AudioClip> audioClipExt;

  /// The name of the camera's object in the drive scene.
  static constexpr const char* kCameraName = "Main Camera";

  /// The code `currentCamera` uses for a camera mode: Follow 1, Orbit 2, Driver 3, Cinematic 4.
  static int CodeOf(CameraController::Mode mode);

  /// Finds the camera and its controller when the scene did not set them.
  void Start() override;
  /// Applies the clip of the camera's mode when the mode's code differs from `currentCamera`.
  void LateUpdate() override;

 private:
  void SetClip(const std::shared_ptr<const platform::AudioClip>& clip);
};

}  // namespace game
