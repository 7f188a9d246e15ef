/*
 * Derives a velocity from how far the followed point moved since the last frame, chooses a yaw
 * from it, and eases the rig toward a place behind the target. Reset seeds the last position,
 * velocity and yaw that Step carries from frame to frame, so it belongs before the first Step and
 * after any jump of the target. Without Initialize there is no controller, and Step leaves out the
 * clearance check.
 */
#include "cameras/camera_smooth_follow.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "cameras/camera_clearance.hpp"
#include "cameras/camera_controller.hpp"
#include "controls/vehicle_view.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/scalar.hpp"

namespace game {

void CameraSmoothFollow::SetViewConfig(VehicleView& view) {
  distance = view.viewDistance;
  height = view.viewHeight;
  Spion = view.Spion;
}

void CameraSmoothFollow::Initialize(platform::Transform& rig) {
  controller = rig.gameObject().GetComponent<CameraController>();
  camera = rig.gameObject().GetComponentInChildren<platform::Camera>();
}

void CameraSmoothFollow::Enter(platform::Transform&, platform::Transform*, const platform::Vec3&) {
  if (Spion) Spion->SetActive(false);
}

void CameraSmoothFollow::Reset(platform::Transform&, platform::Transform* target, const platform::Vec3& offset) {
  if (!target) return;
  m_smoothLastPos = target->position() + offset;
  m_smoothVelocity = target->forward() * 2.0f;
  m_smoothTargetAngle = HeadingYaw(*target);
}

void CameraSmoothFollow::SnapBehind(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) {
  if (!target) return;
  Reset(rig, target, offset);
  // Only the rotation is set here; the next Step starts its easing from this yaw and places the
  // rig.
  rig.SetRotation(platform::math::Euler(0.0f, m_smoothTargetAngle, 0.0f));
}

void CameraSmoothFollow::Step(platform::Transform& rig, platform::Transform* target, const platform::Vec3& offset) {
  if (!target) return;
  namespace math = platform::math;
  const float dt = rig.gameObject().engine().time().deltaTime;
  const platform::Vec3 followed = target->position() + offset;

  // A frame of zero length would divide by zero, so it keeps the previous velocity and yaw.
  if (dt > 0.0f) {
    platform::Vec3 velocity = (followed - m_smoothLastPos) / dt;
    velocity.y = 0.0f;
    const float heading = HeadingYaw(*target);
    const platform::Vec3 ahead = math::Rotate(math::Euler(0.0f, heading, 0.0f), math::kForward);
    // Under way forward the view leans into where the vehicle goes; slow or backing up it stays
    // behind the vehicle's nose (following a reversing vehicle's motion would turn it to face it).
    if (glm::length(velocity) > kVelocityMinSpeed && glm::dot(velocity, ahead) > 0.0f) {
      // With the default damping of 5 and a frame of 0.02 s the blend moves a tenth of the way;
      // the cap stops frames longer than 0.2 s from overshooting.
      m_smoothVelocity = math::Lerp(m_smoothVelocity, velocity, std::min(1.0f, velocityDamping * dt));
      // With x first, yaw is measured from +z: motion along +x gives 90 degrees.
      m_smoothTargetAngle = std::atan2(m_smoothVelocity.x, m_smoothVelocity.z) * 57.29578f;
    } else {
      // Restarts the blend along the nose, so pulling away does not begin from an old direction.
      m_smoothVelocity = ahead * 2.0f;
      m_smoothTargetAngle = heading;
    }
  }
  m_smoothLastPos = followed;
  if (!followVelocity) m_smoothTargetAngle = HeadingYaw(*target);

  const float yaw = math::LerpAngle(rig.eulerAngles().y, m_smoothTargetAngle, rotationDamping * dt);
  const float wanted_height = target->position().y + offset.y + height;
  const float new_height = math::Lerp(rig.position().y, wanted_height, heightDamping);

  platform::Vec3 position = followed - math::Rotate(math::Euler(0.0f, yaw, 0.0f), math::kForward) * distance;
  position.y = new_height;
  if (controller && controller->cameraCollisions) {
    CameraClearance clearance{controller->collisionMask, 0.0f, target};
    if (const platform::Camera* cam = camera.get()) clearance.radius = CameraClearance::RadiusFor(*cam);
    position = clearance.KeepOrRise(rig.gameObject().engine(), followed, position);
  }
  rig.SetPosition(position);
  // Aimed after the clearance, which may have moved the rig; the yaw this leaves is where the next
  // frame's easing starts.
  rig.LookAt(followed + math::kUp * (height * viewHeightRatio));
}

}  // namespace game
