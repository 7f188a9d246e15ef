#pragma once

#include <memory>

#include "drive/game_manager.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// The drive's fuel: the FuelSystem with its warning sound, the fuel gauge on the HUD (the
/// pump icon, the level, the unlimited-fuel button), the fuel-limit offer and the fuel-empty
/// panel (under the screen fade, beside the HUD: neither stops the drive or takes the touches
/// meant for the controls), the unlimited-fuel offer and the fill-up shop (popups). Call after
/// the HUD and the popups are built.
void BuildPlayFuel(platform::Engine& engine, game::GameManager& gm);

/// The low-fuel warning, a loop of two short high beeps and a pause ("Fuel/Warning").
std::shared_ptr<const platform::AudioClip> FuelWarningClip(platform::Engine& engine);

}  // namespace content
