#include "content/play/play_camera_rig.hpp"

#include "cameras/camera_controller.hpp"
#include "cameras/camera_rotate.hpp"
#include "cameras/vehicle_hit_feel.hpp"
#include "content/play/play_camera_hud.hpp"
#include "content/play/play_speedo.hpp"
#include "content/thud_sound.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"

namespace content {
namespace {

// The vehicle, made when the drive controller wakes, feels its hits through this rig's camera.
class HitFeelFitter : public platform::Behaviour {
 public:
  platform::Ref<game::GameManager> gm;
  platform::Ref<game::CameraController> controller;

  void Start() override {
    const game::GameManager* manager = gm.get();
    platform::GameObject* vehicle = manager ? manager->player.get() : nullptr;
    if (!vehicle || vehicle->GetComponent<game::VehicleHitFeel>()) return;
    auto* hits = vehicle->AddComponent<game::VehicleHitFeel>();
    hits->thudClip = ThudClip(engine());
    hits->cameraController = controller;
  }
};

}  // namespace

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
  // The vehicle's sounds sit in the world; they are heard from here.
  eye->AddComponent<platform::AudioListener>();

  BuildPlayCameraHud(engine, gm, *controller, *look);
  BuildPlaySpeedo(engine, gm, *controller);

  auto* fitter = rig->AddComponent<HitFeelFitter>();
  fitter->gm = &gm;
  fitter->controller = controller;

  const platform::Ref<game::CameraController> follow(controller);
  gm.cameraControl = [follow] {
    if (game::CameraController* c = follow.get()) c->CameraFollow();
  };
  gm.cameraSnapBehind = [follow] {
    if (game::CameraController* c = follow.get()) c->SnapBehind();
  };
}

}  // namespace content
