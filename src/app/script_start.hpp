#pragma once

#include "app/options.hpp"
#include "platform/engine/engine.hpp"

namespace app {

/// With --script: the script's player, for the whole run. A script that ends bounds a run
/// given no --frames (headless, it would otherwise stop at the default count).
void StartInputScript(platform::Engine& engine, Options& options);

}  // namespace app
