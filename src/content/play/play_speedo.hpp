#pragma once

#include "cameras/camera_controller.hpp"
#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// The compact speed gauge of the drive's HUD, "Speedo", under the outside-page buttons at the
/// top left: a speed dial with its needle, the speed in km/h, the gear and the engine speed,
/// driven by a SpeedoMeter. It shows in every view but the driver's, where the cabin's own
/// dials read the same. Call after the HUD and the camera rig are built.
void BuildPlaySpeedo(platform::Engine& engine, game::GameManager& gm, game::CameraController& camera);

}  // namespace content
