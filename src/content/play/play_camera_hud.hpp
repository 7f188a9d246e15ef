#pragma once

#include "cameras/camera_controller.hpp"
#include "cameras/camera_rotate.hpp"
#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// The camera buttons of the drive's HUD: the driver, chase and orbit views (the chosen one
/// marked) and "next view" in a row under the top bar, and the look-around group "CameraLooks"
/// (look left / right while held) that the controller shows in the driver's view. Call after the
/// HUD is built.
void BuildPlayCameraHud(platform::Engine& engine, game::GameManager& gm, game::CameraController& controller,
                        game::CameraRotate& look);

}  // namespace content
