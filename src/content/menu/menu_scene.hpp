#pragma once

#include "platform/engine/engine.hpp"

namespace content {

/// Registers the scene "Menu": where the game starts and every drive returns.
void RegisterMenuScene(platform::Engine& engine);

}  // namespace content
