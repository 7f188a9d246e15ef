#pragma once

namespace game {

/// The driver input amounts, process-wide: written by the controls through the four entry
/// points and read every physics step by the vehicle's input adapter. All 0 at process start.
class GameInput {
 public:
  static inline float accelAmount = 0.0f;
  static inline float steerAmount = 0.0f;
  static inline float brakeAmount = 0.0f;
  static inline float handbrakeAmount = 0.0f;

  /// Sets the accelerator amount.
  static void VehicleAccel(float amount);
  /// Sets the steering amount (-1 left .. 1 right).
  static void VehicleSteer(float amount);
  /// Sets the foot-brake amount.
  static void VehicleBrake(float amount);
  /// Sets the handbrake amount.
  static void VehicleHandbrake(float amount);
  /// Sets all four amounts to 0 (arrival, after a tile change, empty tank).
  static void ZeroAll();
  /// How many times ZeroAll ran: the keys and pads let go of what they held when it moves.
  static inline unsigned zeroings = 0;
};

}  // namespace game
