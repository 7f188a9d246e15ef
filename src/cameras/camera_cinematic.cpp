/*
 * Films the target from fixed points placed in the current tile. Enter() gathers the points, and
 * each Step() picks the one nearest to the target, lets StandingPlace() swap it for one with a
 * clear view, then aims the camera and eases its zoom. The points belong to a tile, so Step()
 * gathers them again when the game manager's CinematicParent changes. Initialize() must find the
 * camera and controller first, or the zoom and the sight tests are skipped.
 */
#include "cameras/camera_cinematic.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "cameras/camera_clearance.hpp"
#include "cameras/camera_controller.hpp"
#include "controls/vehicle_view.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"
#include "platform/math/scalar.hpp"

namespace game {
namespace {

// Walks depth first and adds children at every level, but not the parent itself.
void AddPointsBelow(const platform::Transform& parent, std::vector<platform::Ref<platform::Transform>>& points) {
  for (platform::Transform* child : parent.children()) {
    points.emplace_back(child);
    AddPointsBelow(*child, points);
  }
}

}  // namespace

// Up to a distance of 70 the angle is 40 degrees, and beyond that it widens towards 60: at 140 the
// share is 0.5, which gives 50. The check for tiny distances avoids dividing by zero.
float CameraCinematic::FieldOfViewAt(float distance) {
  const float near_share = distance > 1e-6f ? std::min(1.0f, 70.0f / distance) : 1.0f;
  return 60.0f + (40.0f - 60.0f) * near_share;
}

void CameraCinematic::SetViewConfig(VehicleView& view) { Spion = view.Spion; }

void CameraCinematic::Initialize(platform::Transform& rig) {
  camera = rig.gameObject().GetComponentInChildren<platform::Camera>();
  controller = rig.gameObject().GetComponent<CameraController>();
}

void CameraCinematic::Enter(platform::Transform&, platform::Transform*, const platform::Vec3&) {
  if (Spion) Spion->SetActive(false);
  GatherPoints();
}

// The list is cleared even when there is no parent. The parent is remembered so that Step() can
// tell when it has changed.
void CameraCinematic::GatherPoints() {
  cameraPositions.clear();
  CinematicParent = gameManager ? gameManager->CinematicParent : platform::Ref<platform::Transform>();
  if (const platform::Transform* parent = CinematicParent.get()) AddPointsBelow(*parent, cameraPositions);
}

// Compares squared distances, which gives the same order without a square root. On a tie the
// earlier point wins. If no point is left, the previous choice is returned, which may be null.
platform::Transform* CameraCinematic::ClosestPosition(const platform::Transform& target) {
  const platform::Vec3 at = target.position();
  platform::Transform* best = nullptr;
  float best_distance = 0.0f;
  for (const platform::Ref<platform::Transform>& ref : cameraPositions) {
    platform::Transform* point = ref.get();
    if (!point) continue;
    const platform::Vec3 d = point->position() - at;
    const float distance = glm::dot(d, d);
    if (!best || distance < best_distance) {
      best = point;
      best_distance = distance;
    }
  }
  if (best) closestPosition = best;
  return closestPosition.get();
}

// Tries three answers in turn: the nearest point, another point that sees the focus, and a raised
// place above it. With no controller, or with its camera collisions off, the nearest point is used
// untested.
platform::Vec3 CameraCinematic::StandingPlace(platform::Engine& engine, platform::Transform& nearest,
                                              const platform::Transform& target, const platform::Vec3& focus) {
  if (!controller || !controller->cameraCollisions) return nearest.position();
  CameraClearance clearance{controller->collisionMask, 0.0f, &target};
  if (const platform::Camera* cam = camera.get()) clearance.radius = CameraClearance::RadiusFor(*cam);
  if (clearance.Sees(engine, focus, nearest.position())) return nearest.position();
  // Hidden from the nearest point: the next nearest that sees the target, within sight range.
  std::vector<std::pair<float, platform::Transform*>> others;
  for (const platform::Ref<platform::Transform>& ref : cameraPositions) {
    platform::Transform* point = ref.get();
    if (!point || point == &nearest) continue;
    const platform::Vec3 d = point->position() - target.position();
    const float distance = glm::dot(d, d);
    if (distance <= kSightRange * kSightRange) others.emplace_back(distance, point);
  }
  // A stable sort keeps points at equal distance in gathering order, so the choice between them
  // does not vary.
  std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, point] : others) {
    if (!clearance.Sees(engine, focus, point->position())) continue;
    closestPosition = point;
    return point->position();
  }
  // Seen from no point (in a gap between buildings): look down on it from above, on the side of
  // the nearest point, as steeply as it takes to see over what hides it.
  const platform::Vec3 towards = nearest.position() - focus;
  const float length = glm::length(towards);
  // Too close to the focus to give a direction, and dividing by this length would blow up.
  if (length < 1e-4f) return nearest.position();
  return clearance.KeepOrRise(engine, focus, focus + towards * (std::min(length, kOverheadDistance) / length));
}

void CameraCinematic::Step(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) {
  if (!target) return;
  // After a tile change in this view the old tile's points are gone: take the new tile's.
  if (gameManager && gameManager->CinematicParent.get() != CinematicParent.get()) GatherPoints();
  platform::Transform* point = ClosestPosition(*target);
  if (!point) {
    // While the drive's first tile is still loading there is no tile to have points yet.
    if (gameManager && !CinematicParent) return;
    // Logged once per loss: the flag is cleared as soon as a point is found again.
    if (!missing_logged_) platform::Log::Error("The cinematic camera has no camera point to stand on");
    missing_logged_ = true;
    return;
  }
  missing_logged_ = false;
  // The rig must move first, because both the aim and the zoom below are worked out from its new
  // position. The offset only shifts the point used for the sight tests; the camera looks at the
  // target's own position.
  rig.SetPosition(StandingPlace(rig.gameObject().engine(), *point, *target, target->position() + offset));
  rig.LookAt(target->position());
  if (platform::Camera* cam = camera.get()) {
    const float wanted = FieldOfViewAt(glm::length(target->position() - rig.position()));
    // Closes a share of the gap equal to the frame's seconds: at 1/60 s, a gap of 12 degrees
    // shrinks by 0.2. Unscaled time keeps the zoom independent of the game's time scale.
    cam->fieldOfView = platform::math::Lerp(cam->fieldOfView, wanted, rig.gameObject().engine().time().unscaledDeltaTime);
  }
}

}  // namespace game
