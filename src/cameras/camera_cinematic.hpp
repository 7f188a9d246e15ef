#pragma once

#include <vector>

#include "cameras/camera_mode.hpp"
#include "drive/game_manager.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/camera.hpp"

namespace game {

/// The roadside view: the rig stands on the current tile's camera point nearest to the target
/// and looks at it, zooming in (narrower field of view) as the target gets far.
class CameraCinematic : public CameraMode {
 public:
  platform::Ref<platform::Camera> camera;
  /// The drive controller, whose CinematicParent holds the current tile's camera points.
  platform::Ref<GameManager> gameManager;
  platform::Ref<platform::Transform> CinematicParent;
  std::vector<platform::Ref<platform::Transform>> cameraPositions;
  platform::Ref<platform::Transform> closestPosition;
  platform::Ref<platform::GameObject> Spion;

  /// The field of view wanted at `distance` from the target: 40 up to 70 units, then widening toward 60.
  static float FieldOfViewAt(float distance);

  /// Takes the mirror set.
  void SetViewConfig(VehicleView& view) override;
  /// Takes the camera among the rig's children.
  void Initialize(platform::Transform& rig) override;
  /// Hides the mirrors and gathers the camera points of the current tile.
  void Enter(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
  /// Moves the rig to the nearest point, looking at the target.
  void Step(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
  /// The point nearest to `target` (the first of equals), remembered in closestPosition; the one
  /// remembered before when there are no points.
  platform::Transform* ClosestPosition(const platform::Transform& target);

 private:
  void GatherPoints();
  bool missing_logged_ = false;
};

}  // namespace game
