/*
 * Keeps the orbit as a yaw, a pitch and a distance, and rebuilds the rig's pose from them each
 * frame. Step applies the turn speeds, damps them, places the rig and then reads the touches, so
 * input shows one frame later. `distance` is the goal that zooming changes, while orbitDistance
 * eases toward it and is what Place uses. Place needs the vehicle found by Reset to keep clear of
 * the world.
 */
#include "cameras/camera_orbit_mode.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "cameras/camera_clearance.hpp"
#include "cameras/camera_controller.hpp"
#include "controls/vehicle_view.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/scalar.hpp"

namespace game {

namespace math = platform::math;

void CameraOrbitMode::SetViewConfig(VehicleView& view) {
  distance = view.viewDistance;
  Spion = view.Spion;
}

void CameraOrbitMode::Initialize(platform::Transform& rig) {
  controller = rig.gameObject().GetComponent<CameraController>();
  camera = rig.gameObject().GetComponentInChildren<platform::Camera>();
  // Starting from the rig's present angles keeps the view from jumping to a fixed direction when
  // orbiting begins.
  const platform::Vec3 euler = rig.eulerAngles();
  rotationY = euler.y;
  rotationX = euler.x;
  orbitDistance = distance;
  eventSystem = rig.gameObject().engine().FindObjectOfType<platform::ui::EventSystem>();
}

void CameraOrbitMode::Enter(platform::Transform&, platform::Transform*, const platform::Vec3&) {
  if (Spion) Spion->SetActive(false);
}

void CameraOrbitMode::Reset(platform::Transform&, platform::Transform* target, const platform::Vec3&) {
  if (!target) return;
  // A target without vehicle physics leaves this empty, and Place then skips the collision check.
  vehicle = target->gameObject().GetComponent<platform::VehicleController>();
}

void CameraOrbitMode::SnapBehind(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) {
  if (!target) return;
  Reset(rig, target, offset);
  // Yaw equal to the heading means behind, because Step sets the rig back along the view
  // direction. The pitch is left alone.
  rotationY = HeadingYaw(*target);
  velocityX = 0.0f;
  velocityY = 0.0f;
  orbitDistance = distance;
}

void CameraOrbitMode::Step(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) {
  if (!target) return;
  const float dt = rig.gameObject().engine().time().deltaTime;
  rotationY += velocityX;
  rotationX -= velocityY;
  // The cap at 1 keeps a long frame from overshooting the goal. At dt 0.02 the factor is 0.1, so a
  // turn speed of 10 drops to 9.
  const float slow = std::min(1.0f, 5.0f * dt);
  velocityX = math::Lerp(velocityX, 0.0f, slow);
  velocityY = math::Lerp(velocityY, 0.0f, slow);
  orbitDistance = math::Lerp(orbitDistance, distance, slow);

  // Clamped before the rotation is built, so neither a drag nor coasting can take the view below
  // the horizon or over the top.
  rotationX = math::Clamp(rotationX, kMinPitch, kMaxPitch);
  const platform::Quat rotation = math::Euler(rotationX, rotationY, 0.0f);
  rig.SetRotation(rotation);
  // The offset is the rotated backward axis, so the rig looks straight at the origin from any
  // angle.
  Place(rig, target->position() + offset, math::Rotate(rotation, platform::Vec3(0.0f, 0.0f, -1.0f)));

  // A dispatcher made after the rig (the HUD is built later) is found on a later frame.
  if (!eventSystem) eventSystem = rig.gameObject().engine().FindObjectOfType<platform::ui::EventSystem>();
  if (const platform::ui::EventSystem* events = eventSystem.get()) {
    const platform::Input& input = platform::Input::Current();
    // The mouse position and the first three pointers are checked, and one over a control blocks
    // both turning and zooming.
    uiBlocking = events->IsOverControl(input.mousePosition()) || events->IsPointerOverControl(0) ||
                 events->IsPointerOverControl(1) || events->IsPointerOverControl(2);
  }
  ReadTouches(dt);
}

void CameraOrbitMode::Place(platform::Transform& rig, const platform::Vec3& origin, const platform::Vec3& direction) const {
  const platform::VehicleController* body = vehicle.get();
  const bool collide = body && controller && controller->cameraCollisions;
  if (!collide) {
    rig.SetPosition(origin + direction * orbitDistance);
    return;
  }
  // The vehicle's own colliders are ignored, as the cast starts at the target and could hit them
  // at once. Radius 0 leaves a plain ray when there is no camera to size the sphere.
  CameraClearance clearance{controller->collisionMask, 0.0f, &body->transform()};
  float reach = orbitDistance;
  if (const platform::Camera* cam = camera.get()) {
    clearance.radius = CameraClearance::RadiusFor(*cam);
    reach = std::max(0.0f, orbitDistance - cam->nearClipPlane);
  }
  rig.SetPosition(clearance.Keep(rig.gameObject().engine(), origin, origin + direction * reach));
}

void CameraOrbitMode::ReadTouches(float dt) {
  const platform::Input& input = platform::Input::Current();
  if (input.touchCount() == 1 && !uiBlocking) {
    const platform::Touch touch = input.GetTouch(0);
    // Scales the drag from the touch's own time span to this frame's; the 0.001 avoids dividing by
    // zero. With both at 0.02, a drag of 10 adds about 0.29 degrees per frame.
    const float scale = dt / (touch.deltaTime + 0.001f) * 0.03f;
    velocityX += touch.deltaPosition.x * scale;
    velocityY += touch.deltaPosition.y * scale;
  }
  if (input.touchCount() == 2) {
    const platform::Touch a = input.GetTouch(0);
    const platform::Touch b = input.GetTouch(1);
    // Taking each finger's movement off its position gives the gap between them one step earlier.
    const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const float now = glm::length(a.position - b.position);
    if (!uiBlocking) {
      // Any pinch drives the wanted distance to a limit: spreading toward the nearest, closing toward the farthest.
      const float wanted = math::Clamp((before - now) * 100000.0f * 3.0f + distance, distanceMin, distanceMax);
      // The goal moves only part of the way each frame: at dt 0.02 that is 3 percent, so spreading
      // from 10 toward 3 gives 9.79. Still fingers make `wanted` equal to `distance`, and nothing
      // changes.
      distance = math::Lerp(distance, wanted, 1.5f * dt);
    }
  }
  // On a desktop the wheel sets the wanted distance directly, as in the showroom.
  const float wheel = input.mouseScrollDelta().y;
  // One notch from 4 would give 2 and is held at the default minimum of 3.
  if (wheel != 0.0f && !uiBlocking) distance = math::Clamp(distance - wheel * wheelZoomStep, distanceMin, distanceMax);
}

}  // namespace game
