#include "app/camera_start.hpp"

#include <memory>

#include "cameras/camera_controller.hpp"
#include "platform/engine/scene.hpp"
#include "platform/log/log.hpp"

namespace app {

void StartCameraView(platform::Engine& engine, const std::string& view) {
  auto done = std::make_shared<bool>(false);
  engine.scenes().AddLoadedListener([&engine, view, done](platform::Scene& scene) {
    if (*done || scene.name() != "Play") return;
    *done = true;
    auto* controller = engine.FindObjectOfType<game::CameraController>();
    if (!controller) {
      platform::Log::Warning("--camera: the drive has no driving camera");
      return;
    }
    if (view == "driver") {
      // As the next-view key reaches it: with the look-around buttons.
      controller->mode = game::CameraController::Mode::Follow;
      for (int i = 0; i < 4 && controller->mode != game::CameraController::Mode::Driver; ++i) controller->NextCameraMode();
    } else if (view == "orbit") {
      // Turned round to the front-left quarter, as a finger would, so the picture shows the orbit.
      controller->CameraOrbit();
      controller->Orbit.rotationY = 225.0f;
      controller->Orbit.rotationX = 15.0f;
    } else if (view == "cinematic") {
      controller->mode = game::CameraController::Mode::Cinematic;
    } else {
      controller->CameraFollow();
    }
  });
}

}  // namespace app
