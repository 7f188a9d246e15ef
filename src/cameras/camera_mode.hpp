#pragma once

#include "platform/engine/transform.hpp"
#include "platform/math/vector.hpp"

namespace game {

class VehicleView;

/// One way of placing the driving camera. The controller hands each operation the rig's
/// transform (`camera`), the target (may be null) and the offset added to the target's position.
/// Every operation does nothing unless a mode overrides it.
/// The yaw in degrees the target faces on the ground: its forward direction laid flat.
float HeadingYaw(const platform::Transform& target);

class CameraMode {
 public:
  virtual ~CameraMode() = default;

  /// Takes the per-vehicle settings of the target's view.
  virtual void SetViewConfig(VehicleView& /*view*/) {}
  /// One-time set-up on the rig.
  virtual void Initialize(platform::Transform& /*camera*/) {}
  /// The mode becomes active.
  virtual void Enter(platform::Transform& /*camera*/, platform::Transform* /*target*/, const platform::Vec3& /*offset*/) {}
  /// Snaps the mode's state to the target.
  virtual void Reset(platform::Transform& /*camera*/, platform::Transform* /*target*/, const platform::Vec3& /*offset*/) {}
  /// Places the camera for this frame.
  virtual void Step(platform::Transform& /*camera*/, platform::Transform* /*target*/, const platform::Vec3& /*offset*/) {}
  /// Snaps the mode to the target and, where the mode stands off from it, straight behind its
  /// heading (the target was moved by hand). The base one is Reset.
  virtual void SnapBehind(platform::Transform& camera, platform::Transform* target, const platform::Vec3& offset) {
    Reset(camera, target, offset);
  }
  /// The mode stops being active.
  virtual void Leave(platform::Transform& /*camera*/, platform::Transform* /*target*/, const platform::Vec3& /*offset*/) {}
};

}  // namespace game
