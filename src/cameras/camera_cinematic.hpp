#pragma once

#include <vector>

#include "cameras/camera_mode.hpp"
#include "drive/game_manager.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/camera.hpp"

namespace game {

class CameraController;

/// The roadside view: the rig stands on the current tile's camera point nearest to the target
/// and looks at it, zooming in (narrower field of view) as the target gets far. When something
/// fixed hides the target from that point (the vehicle behind a building), the rig takes the
/// nearest point that sees it; when none does, it looks down on the target from above on the
/// side of the nearest point, and only when even that is blocked it comes forward from the
/// nearest point along the line of sight to the target's side of the obstacle.
class CameraCinematic : public CameraMode {
 public:
  /// How far from the target another point may stand when the nearest one cannot see it.
  static constexpr float kSightRange = 200.0f;
  /// How far from the target the rig stands when it has to look down on it from above.
  static constexpr float kOverheadDistance = 30.0f;

  platform::Ref<platform::Camera> camera;
  /// The drive controller, whose CinematicParent holds the current tile's camera points.
  platform::Ref<GameManager> gameManager;
  platform::Ref<platform::Transform> CinematicParent;
  std::vector<platform::Ref<platform::Transform>> cameraPositions;
  platform::Ref<platform::Transform> closestPosition;
  platform::Ref<platform::GameObject> Spion;
  /// The rig's controller: whether and against what the view keeps clear.
  CameraController* controller = nullptr;

  /// The field of view wanted at `distance` from the target: 40 up to 70 units, then widening toward 60.
  static float FieldOfViewAt(float distance);

  /// Takes the mirror set.
  void SetViewConfig(VehicleView& view) override;
  /// Takes the camera among the rig's children and the rig's controller.
  void Initialize(platform::Transform& rig) override;
  /// Hides the mirrors and gathers the camera points of the current tile.
  void Enter(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
  /// Moves the rig to the nearest point (that sees the target), looking at the target.
  void Step(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) override;
  /// The point nearest to `target` (the first of equals), remembered in closestPosition; the one
  /// remembered before when there are no points.
  platform::Transform* ClosestPosition(const platform::Transform& target);

 private:
  void GatherPoints();
  /// Where the rig stands this frame, starting from the nearest point; the point taken is
  /// remembered in closestPosition.
  platform::Vec3 StandingPlace(platform::Engine& engine, platform::Transform& nearest, const platform::Transform& target,
                               const platform::Vec3& focus);
  bool missing_logged_ = false;
};

}  // namespace game
