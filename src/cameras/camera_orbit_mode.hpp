#pragma once

#include "cameras/camera_mode.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/event_system.hpp"

namespace game {

class CameraController;

/// The player's own view around the vehicle: one finger turns the rig about the target, two
/// fingers (or the mouse wheel) zoom between `distanceMin` and `distanceMax`; the turn coasts and
/// slows down. Touches over a HUD control do neither. The rig keeps out of the fixed world when the
/// controller asks for it.
class CameraOrbitMode : public CameraMode {
 public:
  /// Lowest and highest tilt above the horizon, in degrees.
  static constexpr float kMinPitch = 2.0f;
  static constexpr float kMaxPitch = 80.0f;

  CameraController* controller = nullptr;
  /// The wanted distance; the orbit distance follows it.
  float distance = 10.0f;
  platform::Ref<platform::VehicleController> vehicle;
  platform::Ref<platform::Camera> camera;
  float distanceMin = 3.0f;
  float distanceMax = 50.0f;
  /// Turn about the vertical axis (yaw) and tilt about the horizontal one (pitch), degrees.
  float rotationY = 0.0f;
  float rotationX = 0.0f;
  float orbitDistance = 10.0f;
  /// Turn speeds in degrees per frame, fed by the drag.
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  platform::Ref<platform::GameObject> Spion;
  platform::Ref<platform::ui::EventSystem> eventSystem;
  /// The last touch was over a HUD control.
  bool uiBlocking = false;
  /// Wanted-distance change per mouse-wheel notch (away from the player zooms in).
  float wheelZoomStep = 2.0f;

  /// Takes the view's distance and mirror set.
  void SetViewConfig(VehicleView& view) override;
  /// Takes the controller, the camera, the rig's angles and the HUD's event dispatcher.
  void Initialize(platform::Transform& rig) override;
  /// Hides the mirrors.
  void Enter(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
  /// Takes the target's vehicle physics (whose casts ignore the vehicle itself).
  void Reset(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
  /// Turns the orbit straight behind the target's facing, at the tilt it had, and stops its coasting.
  void SnapBehind(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
  /// Turns, zooms and places the rig for this frame, then reads the touches for the next.
  void Step(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;

 private:
  void Place(platform::Transform& rig, const platform::Vec3& origin, const platform::Vec3& direction) const;
  void ReadTouches(float dt);
};

}  // namespace game
