#pragma once

#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// The driving camera of "Play": the rig "CameraRig" with the CameraController (chase view first),
/// under it the look-around pivot with CameraRotate and under that the main camera; its HUD
/// buttons; the thud and shake of the vehicle's hits (VehicleHitFeel on the vehicle); and the
/// tile change's hook that puts the chase view back behind the vehicle. Call after the HUD is built.
void BuildPlayCameraRig(platform::Engine& engine, game::GameManager& gm);

}  // namespace content
