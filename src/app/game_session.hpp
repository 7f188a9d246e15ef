#pragma once

#include "app/options.hpp"

namespace app {

/// Opens the profile, registers the game's content, loads the first scene and
/// runs the frame loop (windowed or headless). Returns the process exit status.
int RunGame(Options options);

}  // namespace app
