#pragma once

#include <vector>

#include "controls/steering_ramp.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Input;
class VehicleController;
}

namespace game {

class PedalButton;
class Setir;
class Transmisi;

/// What the input script holds, as keys and a stick would: gas and brake 0..1, steer -1..1.
struct ScriptedDriving {
  float gas = 0.0f;
  float brake = 0.0f;
  float steer = 0.0f;
  bool handbrake = false;
};

/// Keyboard and gamepad driving, through the same GameInput entry points and Transmisi
/// operations as the on-screen controls. The named axes and buttons come from the input
/// bindings (assets/input/bindings.json): "Throttle", "Brake" and "Steer" (keys or the pad's
/// triggers and left stick), "Handbrake" (held), "ParkingBrake" (latch), "GearP" … "GearD",
/// "GearUp" and "GearDown". It writes only when what the keys or the pad ask for changes,
/// so a finger on the on-screen pedals is never overridden by idle keys.
///
/// Steering goes through a ramp (SteeringRamp, tuned in assets/input/steering.json): held
/// keys, the d-pad ("SteerLeft", "SteerRight") and the stick build it toward full lock,
/// slower at speed, and it returns to the centre once let go. Per control mode: the ramp
/// writes the steering amount (button mode); in wheel mode it also holds the wheel widget at
/// its angle; in tilt mode the bindings' tilt keys and stick tilt the simulated device instead.
///
/// The input script (InputScriptPlayer) holds its gas, brake, steering and handbrake here,
/// read as one more key or stick. Whatever keys, pads or the script hold is written again
/// after every other frame's work, so it wins over the autopilot while held.
///
/// When the amounts are zeroed (a tile change, the arrival), whatever keys and pads hold
/// then is let go: it drives again only once it was released and pressed anew.
///
/// The on-screen control that does what a key or pad does shows pressed while it does it.
class DesktopDriving : public platform::Behaviour {
 public:
  platform::Ref<Transmisi> transmisi;
  platform::Ref<Setir> wheel;
  /// The on-screen controls that show pressed while keys or pads work them: the gas pedal of
  /// each gear group, the brake and handbrake, and the left and right steering controls.
  std::vector<platform::Ref<PedalButton>> gasPedals;
  platform::Ref<PedalButton> brakePedal;
  platform::Ref<PedalButton> handbrakePedal;
  std::vector<platform::Ref<PedalButton>> steerLeft;
  std::vector<platform::Ref<PedalButton>> steerRight;

  /// What the input script holds now.
  static inline ScriptedDriving scripted;

  /// A trigger's reading made safe: NaN reads as 0, the rest is kept within 0..1.
  static float PedalValue(float raw);
  /// A stick's reading made safe: NaN reads as 0, the rest is kept within -1..1.
  static float StickValue(float raw);
  /// A safe reading outside the dead zone, rescaled so the edge of the zone is 0 and full travel 1.
  static float BeyondDeadZone(float value, float deadZone);

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  // A key or pad control held when the amounts were zeroed reads as let go until it is back at rest.
  struct Held {
    bool spent = false;
    float Read(float asked) {
      if (spent && asked != 0.0f) return 0.0f;
      spent = false;
      return asked;
    }
  };

  void LetGoAfterZeroing();
  void Throttle(const platform::Input& input);
  void Brake(const platform::Input& input);
  void Steering(const platform::Input& input);
  void Handbrake(const platform::Input& input);
  void Gears(const platform::Input& input);
  void ShowGearWorked(platform::GameObject* button);
  float VehicleSpeed();

  unsigned zeroings_seen_ = 0;
  Held throttle_held_, brake_held_, steer_held_, handbrake_held_;
  float throttle_ = 0.0f;  // what keys and triggers asked for last frame
  float accel_written_ = 0.0f;
  float brake_ = 0.0f;
  float steer_ = 0.0f;
  float handbrake_ = 0.0f;
  bool turning_wheel_ = false;
  SteeringRamp ramp_;
  platform::Ref<platform::VehicleController> vehicle_;  // the player's, for the ramp's pace
  platform::Ref<platform::GameObject> worked_gear_;  // the gear button a held key shows pressed
};

}  // namespace game
