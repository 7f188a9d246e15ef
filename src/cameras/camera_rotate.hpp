#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"

namespace game {

/// Look-around on a camera pivot: the look buttons turn it 40 degrees left or right, 2 degrees
/// a frame, and back to straight ahead when released.
class CameraRotate : public platform::Behaviour {
 public:
  static constexpr float kStepDegrees = 2.0f;
  static constexpr int kSteps = 20;

  /// A turn is under way.
  bool isRotating = false;

  /// Look left (pointer down on the left look button).
  void KeKiri();
  /// Look right.
  void KeKanan();
  /// Back from looking left (pointer up).
  void NoKiri();
  /// Back from looking right.
  void NoKanan();
  /// Straight ahead at once, ending any turn.
  void Straighten();

 private:
  platform::Routine Turn(float degreesPerFrame);
  platform::Routine TurnBack(float degreesPerFrame);
};

}  // namespace game
