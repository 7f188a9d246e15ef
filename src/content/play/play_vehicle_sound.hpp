#pragma once

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/template.hpp"

namespace content {

/// Gives a built vehicle its sounds: the sound side of its vehicle audio (the engine loop
/// pitched by the engine speed, the horns, the brake) and, on the engine loop's object, the
/// EngineSound that swaps the interior and exterior recordings with the camera's view. A vehicle
/// without vehicle audio is left as it is.
void FitVehicleSound(platform::Engine& engine, platform::GameObject& vehicle);

/// The same templates, each copy fitted with its sounds as it is made.
std::vector<platform::Template> WithVehicleSound(std::vector<platform::Template> vehicles);

}  // namespace content
