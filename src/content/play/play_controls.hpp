#pragma once

#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// Builds the drive scene's driving controls, laid out for a 1280×720 landscape screen with
/// the steering under the left thumb and the pedals under the right: into `hideable` (the
/// group the hide button fades) the wheel layout (KontrolSetir: the wheel widget and two
/// small arrows that turn it), the button layout (KontrolTombol), the brake, the gas pedal
/// of each gear group (Maju, Mundur, Netral), the gear buttons and the handbrake; onto
/// `canvas` the parking lamp, the two warnings and the developers' input readout; and the
/// gear selector with the keyboard and gamepad driving on an object of their own.
void BuildDrivingControls(platform::Engine& engine, game::GameManager& manager, platform::GameObject* canvas,
                          platform::GameObject* hideable);

}  // namespace content
