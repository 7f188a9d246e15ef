#pragma once

#include <string>

#include "platform/engine/engine.hpp"

namespace app {

/// With --camera: once "Play" has loaded, switches its driving camera to that view ("driver",
/// "follow", "orbit" or "cinematic"), as the view buttons would; later loads are left alone.
void StartCameraView(platform::Engine& engine, const std::string& view);

}  // namespace app
