#pragma once

#include "cameras/camera_mode.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/camera.hpp"

namespace game {

/// The driver's view: the rig sits on the vehicle's eye point ("CameraSopir") with a wide field
/// of view, and the mirror set is shown.
class CameraDriverMode : public CameraMode {
 public:
  static constexpr float kFieldOfView = 85.0f;

  platform::Ref<platform::Transform> attachTarget;
  platform::Ref<platform::GameObject> Spion;
  platform::Ref<platform::Camera> camera;

  /// Takes the eye point and the mirror set.
  void SetViewConfig(VehicleView& view) override;
  /// Takes the camera among the rig's children.
  void Initialize(platform::Transform& rig) override;
  /// Shows the mirrors.
  void Enter(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
  /// Turns the look-around pivot back to straight ahead: the look buttons go with this view,
  /// and a look still held would turn the other views aside.
  void Leave(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
  /// Copies the eye point's (else the target's) world pose to the rig.
  void Step(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
};

}  // namespace game
