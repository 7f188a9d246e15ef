#pragma once

#include "platform/engine/engine.hpp"

namespace content {

/// Registers every scene and template of the game with the engine.
void RegisterGameContent(platform::Engine& engine);

}  // namespace content
