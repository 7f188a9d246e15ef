/*
 * Turns a transform about its y axis by one fixed step a frame inside a routine, and steps it back
 * until the yaw reads zero or the step count runs out.
 */
#include "cameras/camera_rotate.hpp"

#include <cmath>

#include "platform/engine/transform.hpp"
#include "platform/math/quaternion.hpp"

namespace game {

void CameraRotate::KeKiri() { StartRoutine(Turn(-kStepDegrees)); }
void CameraRotate::KeKanan() { StartRoutine(Turn(kStepDegrees)); }
void CameraRotate::NoKiri() { StartRoutine(TurnBack(kStepDegrees)); }
void CameraRotate::NoKanan() { StartRoutine(TurnBack(-kStepDegrees)); }

void CameraRotate::Straighten() {
  // A routine left running would go on turning the pivot; a stopped one never reaches its own
  // clearing of the flag.
  StopAllRoutines();
  isRotating = false;
  transform().SetLocalRotation(platform::math::Identity());
}

platform::Routine CameraRotate::Turn(float degreesPerFrame) {
  isRotating = true;
  for (int i = 0; i < kSteps; ++i) {
    transform().Rotate(platform::Vec3(0.0f, degreesPerFrame, 0.0f));
    co_await platform::NextFrame{};
  }
  isRotating = false;
}

platform::Routine CameraRotate::TurnBack(float degreesPerFrame) {
  isRotating = true;
  for (int i = 0; i < kSteps; ++i) {
    // The cast drops the fraction: 0.9 counts as straight ahead, 359.9 does not.
    if (static_cast<int>(transform().localEulerAngles().y) == 0) break;
    transform().Rotate(platform::Vec3(0.0f, degreesPerFrame, 0.0f));
    co_await platform::NextFrame{};
  }
  isRotating = false;
}

}  // namespace game
