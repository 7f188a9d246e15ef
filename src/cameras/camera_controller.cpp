#include "cameras/camera_controller.hpp"

#include "controls/vehicle_view.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"

namespace game {

CameraController::CameraController() {
  Orbit.distance = 10.0f;
  Orbit.distanceMin = 3.0f;
  Orbit.distanceMax = 50.0f;
  m_cameraModes = {&Driver, &Follow, &Orbit, &Cinematic};
}

void CameraController::NextCameraMode() {
  if (!enabled()) return;
  mode = static_cast<Mode>((static_cast<int>(mode) + 1) % 4);
  if (CameraLooks) CameraLooks->SetActive(mode == Mode::Driver);
}

void CameraController::CameraSopir() { mode = Mode::Driver; }

void CameraController::CameraFollow() { mode = Mode::Follow; }

void CameraController::CameraOrbit() {
  mode = Mode::Orbit;
  if (CameraLooks) CameraLooks->SetActive(false);
}

void CameraController::ResetCamera() {
  if (!enabled() || !m_transform) return;
  ModeObject(mode).Reset(*m_transform, player.get(), m_targetOffset);
}

void CameraController::SetViewConfig(VehicleView& view) {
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
  for (CameraMode* m : m_cameraModes) m->Initialize(*m_transform);
  AdquireTarget();
  m_prevTarget = player;
  ModeObject(mode).Enter(*m_transform, player.get(), m_targetOffset);
  ModeObject(mode).Reset(*m_transform, player.get(), m_targetOffset);
  m_prevMode = mode;
}

void CameraController::OnDisable() {
  // The mode in force is the one last applied; a request not yet stepped was never entered.
  if (m_transform) ModeObject(m_prevMode).Leave(*m_transform, player.get(), m_targetOffset);
}

void CameraController::LateUpdate() {
  if (player.get() != m_prevTarget.get()) {
    AdquireTarget();
    m_prevTarget = player;
  }
  const platform::Input& input = platform::Input::Current();
  if (input.GetKeyDown(kNextModeKey) || input.GetKeyDown(kNextModeButton1) || input.GetKeyDown(kNextModeButton2)) {
    NextCameraMode();
  }
  platform::Transform& rig = *m_transform;
  if (mode != m_prevMode) {
    ModeObject(m_prevMode).Leave(rig, player.get(), m_targetOffset);
    ModeObject(mode).Enter(rig, player.get(), m_targetOffset);
    ModeObject(mode).Reset(rig, player.get(), m_targetOffset);
    m_prevMode = mode;
  }
  ModeObject(mode).Step(rig, player.get(), m_targetOffset);
}

}  // namespace game
