#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kits/vehicle_audio.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/ui/text.hpp"

namespace game {

/// The dashboard of the player's vehicle: turns the speed and rev-counter needles and prints the
/// engine speed and the gear. A needle turns about the z axis of its parent (the dial it sits
/// on; on the HUD's canvas that is the screen), 0 degrees pointing up, positive anticlockwise.
/// The same component drives the dials in the cabin and the compact gauge on the HUD.
class SpeedoMeter : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;

  /// The object tagged "Player" (found at creation, and again while there is none).
  Ref<platform::GameObject> player;
  Ref<platform::GameObject> needleRPM;
  Ref<platform::GameObject> needleSpeed;
  Ref<platform::ui::Text> RPMText;
  Ref<platform::ui::Text> GearText;
  /// Last speed in km/h (signed: negative while rolling backwards).
  float currentSpeed = 0.0f;
  /// Speed (km/h) at the end of the speed scale.
  float maxSpeed = 250.0f;
  Ref<platform::VehicleController> vehicleController;
  Ref<platform::VehicleAudio> vehicleAudio;
  /// Engine speed (rpm) at the end of the rev scale.
  float maxRPM = 10000.0f;
  /// Rev needle angle at 0 and at maxRPM, in degrees.
  float startAngle = 520.0f;
  float endAngle = 100.0f;
  /// Last absolute engine speed.
  float currentRPM = 0.0f;
  /// Rev needle angle now and in the previous frame.
  float angle = 0.0f;
  float prevAngle = 0.0f;
  /// Fraction 0..1 of each scale.
  float percent = 0.0f;
  float percentSpeed = 0.0f;
  /// Speed needle angle.
  float anglespeed = 0.0f;
  /// Speed needle angle at 0 and at maxSpeed, in degrees.
  float startAngleSpeed = 505.0f;
  float endAngleSpeed = 100.0f;
  /// The speed in whole km/h, when set (a readout the HUD gauge adds under its needles).
  Ref<platform::ui::Text> SpeedText;

  /// The speed needle's angle for a speed in km/h: reversing reads as 0, past maxSpeed as maxSpeed.
  float SpeedNeedleAngle(float speedKmh) const;
  /// The rev needle's target angle for an engine speed (its sign ignored).
  float RpmNeedleTarget(float rpm) const;

  void Awake() override;
  void Update() override;

 private:
  void FindPlayer();
};

}  // namespace game
