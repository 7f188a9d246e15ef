#pragma once

#include "cameras/camera_mode.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/camera.hpp"

namespace game {

class CameraController;

/// The chase view: the rig stays `distance` behind and `height` above the target, turning
/// smoothly to the heading the target moves in while it goes forward, and to the way it faces
/// while it is slow or backs up, and looking at a point above it. Where something fixed stands between the target
/// and that place (a building beside the vehicle), the rig rises to look over it, and where it
/// cannot, comes in front of it.
class CameraSmoothFollow : public CameraMode {
 public:
  /// Below this speed (m/s) the view takes the target's facing, not its motion.
  static constexpr float kVelocityMinSpeed = 2.0f;

  float distance = 10.0f;
  float height = 5.0f;
  /// Where the rig looks: this fraction of `height` above the target.
  float viewHeightRatio = 0.5f;
  /// Fraction per frame (not per second) of the way to the wanted height, clamped to 1.
  float heightDamping = 2.0f;
  /// Per-second rates of turning toward the heading and of following the velocity.
  float rotationDamping = 3.0f;
  bool followVelocity = true;
  float velocityDamping = 5.0f;
  platform::Vec3 m_smoothLastPos{0.0f};
  platform::Vec3 m_smoothVelocity{0.0f};
  /// Heading to turn to, in degrees of yaw.
  float m_smoothTargetAngle = 0.0f;
  platform::Ref<platform::GameObject> Spion;
  /// The rig's controller (whether and against what the view keeps clear) and camera.
  CameraController* controller = nullptr;
  platform::Ref<platform::Camera> camera;

  /// Takes the view's distance, height and mirror set.
  void SetViewConfig(VehicleView& view) override;
  /// Takes the controller and the camera of the rig.
  void Initialize(platform::Transform& rig) override;
  /// Hides the mirrors.
  void Enter(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
  /// Starts from the target's place and facing.
  void Reset(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
  /// Resets and turns the rig straight behind the target's facing.
  void SnapBehind(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
  /// Places the rig behind the target for this frame.
  void Step(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
};

}  // namespace game
