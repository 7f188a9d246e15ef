#pragma once

#include "platform/engine/engine.hpp"

namespace content {

/// The music player on the drive HUD: a "Music" button in the top bar folds out a compact
/// panel under the camera buttons with the file's name and play, pause, stop, previous and
/// next; the keys of the bindings work while it is folded away.
void BuildPlayMusic(platform::Engine& engine, platform::GameObject* canvas, platform::GameObject* topBar);

}  // namespace content
