/*
 * Drives four interchangeable view modes over one rig. Buttons and keys merely change `mode`;
 * LateUpdate compares it with m_prevMode, the mode last entered, and runs Leave, Enter and Reset
 * before the new mode's Step. A changed target is noticed the same way through m_prevTarget. The
 * hit shake is laid on last, on the camera's local position under the rig, so it does not disturb
 * where the modes put the rig.
 */
#include "cameras/camera_controller.hpp"

#include <algorithm>
#include <cmath>

#include "controls/vehicle_view.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"

namespace game {

using platform::GameObject;

CameraController::CameraController() {
  Orbit.distance = 10.0f;
  Orbit.distanceMin = 3.0f;
  Orbit.distanceMax = 50.0f;
  // The order must match the numbers of Mode, since ModeObject indexes with them. The pointers
  // lead to this object's own members, so a copied controller would drive the modes of another.
  m_cameraModes = {&Driver, &Follow, &Orbit, &Cinematic};
}

void CameraController::NextCameraMode() {
  if (!enabled()) return;
  mode = static_cast<Mode>((static_cast<int>(mode) + 1) % 4);
}

void CameraController::CameraSopir() { mode = Mode::Driver; }

void CameraController::CameraFollow() {
  mode = Mode::Follow;
  SnapBehind();
}

void CameraController::CameraOrbit() { mode = Mode::Orbit; }

void CameraController::SnapBehind() { m_snapBehind = true; }

void CameraController::Shake(float strength) {
  if (!std::isfinite(strength) || strength <= 0.0f) return;
  strength = std::min(strength, 1.0f);
  // The running shake is compared at its faded strength: a full hit with 0.15 s of its 0.3 s left
  // counts as 0.5, so a new hit of 0.4 is dropped and one of 0.6 starts again.
  const float left_now = m_shakeLeft > 0.0f ? m_shakeStrength * m_shakeLeft / kShakeSeconds : 0.0f;
  if (strength <= left_now) return;
  m_shakeStrength = strength;
  m_shakeLeft = kShakeSeconds;
  m_shakeTime = 0.0f;
}

void CameraController::ResetCamera() {
  if (!enabled() || !m_transform) return;
  ModeObject(mode).Reset(*m_transform, player.get(), m_targetOffset);
}

void CameraController::SetViewConfig(VehicleView& view) {
  // Inactive modes get the settings too, so a later switch finds them already in place.
  for (CameraMode* m : m_cameraModes) m->SetViewConfig(view);
}

void CameraController::AdquireTarget() {
  if (platform::Transform* target = player.get()) {
    if (VehicleView* view = target->gameObject().GetComponent<VehicleView>()) SetViewConfig(*view);
  }
  ResetCamera();
}

void CameraController::Start() {
  if (player) return;
  if (platform::GameObject* tagged = engine().FindWithTag("Player")) player = &tagged->transform();
}

void CameraController::OnEnable() {
  m_transform = &transform();
  // Initialize comes before AdquireTarget, which hands over the view settings, and both come
  // before Enter, because the modes show or hide the mirror set those settings supply.
  for (CameraMode* m : m_cameraModes) m->Initialize(*m_transform);
  AdquireTarget();
  // Recording the target here keeps the next LateUpdate from acquiring it a second time.
  m_prevTarget = player;
  ModeObject(mode).Enter(*m_transform, player.get(), m_targetOffset);
  ModeObject(mode).Reset(*m_transform, player.get(), m_targetOffset);
  m_prevMode = mode;
  ShowLooks();
}

void CameraController::OnDisable() {
  // The mode in force is the one last applied; a request not yet stepped was never entered.
  if (m_transform) ModeObject(m_prevMode).Leave(*m_transform, player.get(), m_targetOffset);
  // A shake cut short leaves the camera at rest.
  if (m_shakeLeft > 0.0f) {
    m_shakeLeft = 0.0f;
    if (platform::Transform* shaken = m_shakeTransform.get()) shaken->SetLocalPosition(m_shakeRest);
  }
}

void CameraController::LateUpdate() {
  // This also picks up a target that Start found or that was assigned after OnEnable.
  if (player.get() != m_prevTarget.get()) {
    AdquireTarget();
    m_prevTarget = player;
  }
  const platform::Input& input = platform::Input::Current();
  if (input.GetKeyDown(kNextModeKey) || input.GetKeyDown(kNextModeButton1) || input.GetKeyDown(kNextModeButton2)) {
    NextCameraMode();
  }
  platform::Transform& rig = *m_transform;
  // Several requests within one frame end in a single switch to the last one; a request for the
  // mode already in force does nothing.
  if (mode != m_prevMode) {
    ModeObject(m_prevMode).Leave(rig, player.get(), m_targetOffset);
    ModeObject(mode).Enter(rig, player.get(), m_targetOffset);
    ModeObject(mode).Reset(rig, player.get(), m_targetOffset);
    m_prevMode = mode;
  }
  ShowLooks();
  // Runs after the mode switch, so the snap CameraFollow asks for reaches the follow view and not
  // the one being left. Without a target the request stays pending.
  if (m_snapBehind && player) {
    ModeObject(mode).SnapBehind(rig, player.get(), m_targetOffset);
    m_snapBehind = false;
  }
  ModeObject(mode).Step(rig, player.get(), m_targetOffset);
  StepShake(engine().time().deltaTime);
}

// The look-around buttons belong to the view in force, however it was chosen.
void CameraController::ShowLooks() {
  GameObject* looks = CameraLooks.get();
  const bool show = m_prevMode == Mode::Driver;
  if (looks && looks->activeSelf() != show) looks->SetActive(show);
}

// The camera under the rig trembles about its resting place, fading out over the shake. The
// wobble is a fixed pair of tones of game time, so the same hit always shakes the same way.
void CameraController::StepShake(float dt) {
  platform::Transform* shaken = m_shakeTransform.get();
  if (!shaken) {
    const platform::Camera* camera = gameObject().GetComponentInChildren<platform::Camera>();
    // A camera sitting on the rig itself is not shaken, as its position belongs to the modes.
    if (!camera || &camera->transform() == &transform()) return;
    m_shakeTransform = &camera->transform();
    // The rest position is read before the first wobble is applied; read during a shake, it would
    // take in the offset.
    m_shakeRest = camera->transform().localPosition();
    shaken = m_shakeTransform.get();
  }
  if (m_shakeLeft <= 0.0f) return;
  m_shakeTime += std::max(dt, 0.0f);
  m_shakeLeft -= std::max(dt, 0.0f);
  if (m_shakeLeft <= 0.0f) {
    m_shakeLeft = 0.0f;
    shaken->SetLocalPosition(m_shakeRest);
    return;
  }
  constexpr float kTwoPi = 6.2831853f;
  // The reach fades in a straight line: a full-strength shake with half its time left moves the
  // camera by up to 0.09 along x.
  const float reach = kShakeMetres * m_shakeStrength * (m_shakeLeft / kShakeSeconds);
  const platform::Vec3 wobble(std::sin(kTwoPi * 19.0f * m_shakeTime), 0.8f * std::sin(kTwoPi * 13.0f * m_shakeTime + 1.3f),
                              0.0f);
  shaken->SetLocalPosition(m_shakeRest + wobble * reach);
}

}  // namespace game
