#pragma once

#include <array>
#include <cstdint>

#include "cameras/camera_cinematic.hpp"
#include "cameras/camera_driver_mode.hpp"
#include "cameras/camera_orbit_mode.hpp"
#include "cameras/camera_smooth_follow.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/physics/collision_layers.hpp"

namespace game {

/// The driving camera, on the rig that holds the main camera: places the rig every frame, after
/// all other per-frame work, in one of four modes (driver's eye, chase, orbit, roadside). The key
/// C and the gamepad buttons "joystick 1 button 10" and "joystick 2 button 7" step to the next
/// mode; the HUD's buttons choose one. A mode change takes effect in the next frame step.
class CameraController : public platform::Behaviour {
 public:
  enum class Mode { Driver = 0, Follow = 1, Orbit = 2, Cinematic = 3 };

  Mode mode = Mode::Follow;
  /// The target; the object tagged "Player" when the scene leaves it empty.
  platform::Ref<platform::Transform> player;
  CameraDriverMode Driver;
  CameraCinematic Cinematic;
  CameraSmoothFollow Follow;
  CameraOrbitMode Orbit;
  /// The look-around buttons, shown exactly while the driver's view is in force.
  platform::Ref<platform::GameObject> CameraLooks;
  /// The follow, orbit and roadside views keep clear of the fixed world on these layers.
  bool cameraCollisions = true;
  std::uint32_t collisionMask = platform::kDefaultRaycastLayers;
  platform::Ref<platform::Transform> m_transform;
  Mode m_prevMode = Mode::Follow;
  /// Driver, Follow, Orbit, Cinematic: the index is the mode number.
  std::array<CameraMode*, 4> m_cameraModes{};
  platform::Ref<platform::Transform> m_prevTarget;
  /// Added to the target's position by every mode (zero unless the scene sets one).
  platform::Vec3 m_localTargetOffset{0.0f};
  platform::Vec3 m_targetOffset{0.0f};
  /// The next frame step puts the current view straight behind the target.
  bool m_snapBehind = false;
  /// The shake of a hit: seconds left, its strength (0..1) and seconds since it began.
  float m_shakeLeft = 0.0f;
  float m_shakeStrength = 0.0f;
  float m_shakeTime = 0.0f;
  /// The camera under the rig, which the shake moves about its resting place.
  platform::Ref<platform::Transform> m_shakeTransform;
  platform::Vec3 m_shakeRest{0.0f};

  /// How long a hit shakes the camera, and how far at full strength (metres).
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kShakeMetres = 0.18f;

  /// The key and the gamepad buttons that step to the next mode, as the input names them.
  static constexpr const char* kNextModeKey = "c";
  static constexpr const char* kNextModeButton1 = "joystick 1 button 10";
  static constexpr const char* kNextModeButton2 = "joystick 2 button 7";

  /// The next mode (Cinematic wraps to Driver).
  void NextCameraMode();
  /// The driver's view.
  void CameraSopir();
  /// The chase view, straight behind the vehicle from the next frame step (the tile change calls
  /// it after moving the vehicle; so does the Follow button).
  void CameraFollow();
  /// The orbit view.
  void CameraOrbit();
  /// Keeps the view and puts it straight behind the vehicle at the next frame step, instead of
  /// swinging round from where it stood: for a vehicle moved by hand (a rescue).
  void SnapBehind();
  /// Shakes the camera for kShakeSeconds; `strength` (0..1) scales how far. A stronger hit
  /// during a shake starts it again; a weaker one leaves it be.
  void Shake(float strength);
  /// Snaps the current mode to the target.
  void ResetCamera();
  /// Hands a vehicle's view settings to all four modes.
  void SetViewConfig(VehicleView& view);
  /// Takes the target's view settings (when it has them) and resets the current mode.
  void AdquireTarget();

  CameraController();
  CameraController(const CameraController&) = delete;
  CameraController& operator=(const CameraController&) = delete;

  /// Takes the "Player" object when no target was set.
  void Start() override;
  /// Initializes the modes, acquires the target and enters the current mode.
  void OnEnable() override;
  /// Leaves the current mode.
  void OnDisable() override;
  /// Reads the mode key, applies a mode change and places the rig.
  void LateUpdate() override;

 private:
  CameraMode& ModeObject(Mode m) { return *m_cameraModes[static_cast<std::size_t>(m)]; }
  void ShowLooks();
  void StepShake(float dt);
};

}  // namespace game
