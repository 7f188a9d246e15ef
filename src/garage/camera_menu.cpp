/*
 * Turns touches and the mouse wheel into an orbit around the target. Update finds out whether a
 * pointer is over a control, and LateUpdate uses that flag to accept or ignore input, then places
 * the camera and damps the turning speeds. Zoom input changes only the wanted distance, which the
 * distance in use approaches gradually. Without a target LateUpdate does nothing, and without an
 * event system the flag keeps its last value.
 */
#include "garage/camera_menu.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/scalar.hpp"
#include "platform/math/vector.hpp"
#include "platform/physics/rigid_body.hpp"

namespace game {

namespace math = platform::math;

void CameraMenu::Awake() {
  const platform::Vec3 angles = transform().eulerAngles();
  rotationYAxis = angles.y;
  rotationXAxis = angles.x;
  lerpDistance = distance;
  // Keeps physics from turning a camera that has a body, since LateUpdate sets the rotation
  // itself.
  if (auto* body = gameObject().GetComponent<platform::RigidBody>()) body->SetConstraints(platform::kFreezeRotation);
  if (!eventSystem) eventSystem = engine().FindObjectOfType<platform::ui::EventSystem>();
}

void CameraMenu::ResetValues() {
  const platform::Vec3 angles = transform().eulerAngles();
  rotationYAxis = angles.y;
  rotationXAxis = angles.x;
  velocityX = 0.0f;
  velocityY = 0.0f;
}

void CameraMenu::Update() {
  const platform::ui::EventSystem* events = eventSystem.get();
  if (!events) return;
  const platform::Input& input = platform::Input::Current();
  bool over = events->IsPointerOverControl(0);
  for (int i = 0; i < std::min(3, input.touchCount()); ++i) over = over || events->IsOverControl(input.GetTouch(i).position);
  uiBlocking = over;
}

void CameraMenu::LateUpdate() {
  const platform::Transform* centre = target.get();
  if (!centre) return;
  const platform::Input& input = platform::Input::Current();
  const float dt = engine().time().deltaTime;

  if (input.touchCount() == 1 && !uiBlocking) {
    const platform::Touch touch = input.GetTouch(0);
    // The 0.001 avoids division by zero when the touch reports no elapsed time. With both times at
    // 0.016 the weight is about 0.047, so a move of 10 adds about 0.47 to the speed.
    const float weight = dt / (touch.deltaTime + 0.001f) * 0.05f;
    velocityX += touch.deltaPosition.x * weight;
    velocityY += touch.deltaPosition.y * weight;
  } else if (input.touchCount() == 2) {
    const platform::Touch a = input.GetTouch(0);
    const platform::Touch b = input.GetTouch(1);
    // Taking each finger's last move off its position gives the spacing before that move.
    const float before = math::Magnitude((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const float now = math::Magnitude(a.position - b.position);
    if (!uiBlocking) {
      // The large factor drives even a small pinch to a bound: spreading by 1 gives distance -
      // 100000, clamped to distanceMin. The pinch thus sets the direction, and the Lerp below sets
      // the pace.
      const float wanted = math::Clamp((before - now) * 100000.0f + distance, distanceMin, distanceMax);
      distance = math::Lerp(distance, wanted, dt * smoothTime);
    }
  }
  const float wheel = input.mouseScrollDelta().y;
  if (wheel != 0.0f && !uiBlocking) distance = math::Clamp(distance - wheel * wheelZoomStep, distanceMin, distanceMax);

  // The speeds are per frame, so they are added without dt; yaw is unbounded, while pitch is
  // clamped.
  rotationYAxis += velocityX;
  rotationXAxis = math::Clamp(rotationXAxis - velocityY, kPitchMin, kPitchMax);

  const platform::Quat orientation = math::Euler(rotationXAxis, rotationYAxis, 0.0f);
  lerpDistance = math::Lerp(lerpDistance, distance, smoothTime * dt);
  transform().SetRotation(orientation);
  // Stepping back along the rotated z axis keeps the target on the camera's own axis at every
  // angle.
  transform().SetPosition(centre->position() + orientation * platform::Vec3(0.0f, 0.0f, -lerpDistance));

  // The decay on the next line also acts on this pull, so the speed settles near half of
  // orbitingSpeed: about 0.1 for 0.2 at 60 frames per second.
  if (AutoRotate) velocityX = math::Lerp(velocityX, orbitingSpeed, dt * smoothTime);
  velocityX = math::Lerp(velocityX, 0.0f, dt * smoothTime);
  velocityY = math::Lerp(velocityY, 0.0f, dt * smoothTime);
}

}  // namespace game
