#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Input;
}

namespace game {

class Setir;
class Transmisi;

/// Keyboard and gamepad driving, through the same GameInput entry points and Transmisi
/// operations as the on-screen controls. The named axes and buttons come from the input
/// bindings (assets/input/bindings.json): "Throttle", "Brake" and "Steer" (keys or the pad's
/// triggers and left stick), "Handbrake" (held), "ParkingBrake" (latch), "GearP" … "GearD",
/// "GearUp" and "GearDown". It writes only when what the keys or the pad ask for changes,
/// so a finger on the on-screen pedals is never overridden by idle keys.
///
/// Steering per control mode: keys and stick write the steering amount (smoothed by the
/// input adapter in button mode); in wheel mode they also turn the wheel widget at its key
/// speed; in tilt mode the bindings' tilt keys tilt the simulated device instead.
class DesktopDriving : public platform::Behaviour {
 public:
  platform::Ref<Transmisi> transmisi;
  platform::Ref<Setir> wheel;

  /// A trigger's reading made safe: NaN reads as 0, the rest is kept within 0..1.
  static float PedalValue(float raw);
  /// A stick's reading made safe: NaN reads as 0, the rest is kept within -1..1.
  static float StickValue(float raw);
  /// A safe reading outside the dead zone, rescaled so the edge of the zone is 0 and full travel 1.
  static float BeyondDeadZone(float value, float deadZone);

  void Update() override;

 private:
  void Throttle(const platform::Input& input);
  void Brake(const platform::Input& input);
  void Steering(const platform::Input& input);
  void Buttons(const platform::Input& input);

  float throttle_ = 0.0f;  // what keys and triggers asked for last frame
  float accel_written_ = 0.0f;
  float brake_ = 0.0f;
  float steer_ = 0.0f;
  bool turning_wheel_ = false;
};

}  // namespace game
