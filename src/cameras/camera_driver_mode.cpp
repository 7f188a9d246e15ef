/*
 * Pins the rig to the eye point taken from the vehicle's view settings, copying its world pose
 * each frame with no smoothing or collision check.
 */
#include "cameras/camera_driver_mode.hpp"

#include "cameras/camera_rotate.hpp"
#include "controls/vehicle_view.hpp"
#include "platform/engine/game_object.hpp"

namespace game {

void CameraDriverMode::SetViewConfig(VehicleView& view) {
  attachTarget = view.driverView;
  Spion = view.Spion;
}

void CameraDriverMode::Initialize(platform::Transform& rig) {
  camera = rig.gameObject().GetComponentInChildren<platform::Camera>();
}

void CameraDriverMode::Enter(platform::Transform&, platform::Transform*, const platform::Vec3&) {
  if (Spion) Spion->SetActive(true);
}

void CameraDriverMode::Leave(platform::Transform& rig, platform::Transform*, const platform::Vec3&) {
  if (CameraRotate* look = rig.gameObject().GetComponentInChildren<CameraRotate>()) look->Straighten();
}

void CameraDriverMode::Step(platform::Transform& rig, platform::Transform* target, const platform::Vec3&) {
  // A vehicle without an eye point is viewed from its own origin; with no target either, the rig
  // stays where it was.
  platform::Transform* point = attachTarget ? attachTarget.get() : target;
  if (!point) return;
  // Set on each step because the modes work on the same camera and another may have changed its
  // field of view.
  if (camera) camera->fieldOfView = kFieldOfView;
  rig.SetPositionAndRotation(point->position(), point->rotation());
}

}  // namespace game
