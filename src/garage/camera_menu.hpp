#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/event_system.hpp"

namespace game {

/// The showroom camera: orbits `target` with one finger (the mouse held is finger 0 on a
/// desktop), zooms with two, damps the motion so a flick keeps turning for a moment, and can
/// orbit slowly by itself. Touches over the menu's controls leave it alone. On a desktop the
/// mouse wheel changes the wanted distance directly, `wheelZoomStep` units per notch, within
/// the same bounds as the pinch. A drag is weighted by the time between the finger's last two
/// moves, so a slow drag turns less than a quick one.
class CameraMenu : public platform::Behaviour {
 public:
  /// The point orbited.
  platform::Ref<platform::Transform> target;
  /// Wanted distance from the target.
  float distance = 5.0f;
  /// Smoothed distance in use.
  float lerpDistance = 5.0f;
  float distanceMin = 3.0f;
  float distanceMax = 15.0f;
  /// Rate of all smoothing, per second.
  float smoothTime = 2.0f;
  /// Orbit yaw and pitch in degrees; the pitch stays within 0..50.
  float rotationYAxis = 0.0f;
  float rotationXAxis = 0.0f;
  /// Yaw and pitch velocity, degrees per frame.
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  bool AutoRotate = false;
  /// The yaw velocity auto-rotation pulls towards.
  float orbitingSpeed = 0.2f;
  /// Whether a pointer or touch is over a control now.
  bool uiBlocking = false;
  /// Wanted-distance change per mouse-wheel notch (away from the player zooms in).
  float wheelZoomStep = 1.0f;
  platform::Ref<platform::ui::EventSystem> eventSystem;

  static constexpr float kPitchMin = 0.0f;
  static constexpr float kPitchMax = 50.0f;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  /// Takes the camera's current yaw and pitch as the orbit's and stops any turning.
  void ResetValues();
};

}  // namespace game
