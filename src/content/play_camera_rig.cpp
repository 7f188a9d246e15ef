/*
 * Builds the drive's camera as a chain of rig, pivot and eye, where each child moves with its
 * parent. The controller sits on the rig, the rotation on the pivot and the camera on the eye.
 */
#include "content/play_camera_rig.hpp"

#include "cameras/camera_controller.hpp"
#include "cameras/camera_rotate.hpp"
#include "content/play_camera_hud.hpp"
#include "platform/render/camera.hpp"

namespace content {

void BuildPlayCameraRig(platform::Engine& engine, game::GameManager& gm) {
  platform::GameObject* rig = engine.CreateGameObject("CameraRig");
  auto* controller = rig->AddComponent<game::CameraController>();
  controller->Cinematic.gameManager = &gm;

  platform::GameObject* pivot = engine.CreateGameObject("CameraPivot", &rig->transform());
  auto* look = pivot->AddComponent<game::CameraRotate>();

  platform::GameObject* eye = engine.CreateGameObject("Main Camera", &pivot->transform());
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<platform::Camera>();
  camera->fieldOfView = 55.0f;
  // Close enough for the cabin around the driver's eye.
  camera->nearClipPlane = 0.1f;

  BuildPlayCameraHud(engine, gm, *controller, *look);

  // The callback holds a Ref and looks it up on each call, so it does nothing once the controller
  // is gone.
  const platform::Ref<game::CameraController> follow(controller);
  gm.cameraControl = [follow] {
    if (game::CameraController* c = follow.get()) c->CameraFollow();
  };
}

}  // namespace content
