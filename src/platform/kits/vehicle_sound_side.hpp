#pragma once

namespace platform {

/// The sound half of a vehicle's audio component: engine hum, impacts, horn and brake
/// sounds. The vehicle audio component calls it; the default plays nothing.
class VehicleSoundSide {
 public:
  virtual ~VehicleSoundSide() = default;
  /// Every physics step: engine speed, gear and throttle now.
  virtual void EngineChanged(float /*rpm*/, int /*gear*/, float /*throttle*/) {}
  /// Every physics step: how much the tyres slide, 0 (all grip) to 1.
  virtual void Skid(float /*amount*/) {}
  /// The vehicle hit something; `speedChange` in m/s says how hard.
  virtual void Impact(float /*speedChange*/) {}
  virtual void Horn() {}
  virtual void Special() {}
  /// The brake's release sound, once.
  virtual void Brake() {}
  /// The brake is pressed: its sound starts.
  virtual void BrakeDown() {}
  /// The brake is let go: its sound stops.
  virtual void BrakeUp() {}
};

}  // namespace platform
