#include "content/play/play_camera_rig.hpp"

#include "cameras/camera_controller.hpp"
#include "cameras/camera_rotate.hpp"
#include "cameras/vehicle_hit_feel.hpp"
#include "content/play/play_camera_hud.hpp"
#include "content/thud_sound.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"

namespace content {

void BuildPlayCameraRig(platform::Engine& engine, game::GameManager& gm) {
  platform::GameObject* rig = engine.CreateGameObject("CameraRig");
  // The orbit view starts from the rig's angles: from above and behind a vehicle that heads east,
  // as every spawn point does.
  rig->transform().SetRotation(platform::math::Euler(20.0f, 90.0f, 0.0f));
  auto* controller = rig->AddComponent<game::CameraController>();
  controller->Cinematic.gameManager = &gm;
  // Our vehicles' origins lie where the wheels touch the road (a little below its surface): the
  // views aim at the body above it, and the orbit's casts start clear of the road.
  controller->m_targetOffset = platform::Vec3(0.0f, 1.2f, 0.0f);

  platform::GameObject* pivot = engine.CreateGameObject("CameraPivot", &rig->transform());
  auto* look = pivot->AddComponent<game::CameraRotate>();

  platform::GameObject* eye = engine.CreateGameObject("Main Camera", &pivot->transform());
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<platform::Camera>();
  camera->fieldOfView = 55.0f;
  // Close enough for the cabin around the driver's eye.
  camera->nearClipPlane = 0.1f;

  BuildPlayCameraHud(engine, gm, *controller, *look);

  // The vehicle feels its hits through this rig's camera.
  if (platform::GameObject* vehicle = gm.player.get()) {
    auto* hits = vehicle->AddComponent<game::VehicleHitFeel>();
    hits->thudClip = ThudClip(engine);
    hits->cameraController = controller;
  }

  const platform::Ref<game::CameraController> follow(controller);
  gm.cameraControl = [follow] {
    if (game::CameraController* c = follow.get()) c->CameraFollow();
  };
}

}  // namespace content
