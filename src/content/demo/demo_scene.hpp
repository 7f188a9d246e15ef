#pragma once

#include "platform/engine/engine.hpp"

namespace content {

/// Registers the scene "Demo": ground, a lit box, a bus, an emissive sign, a line, 3D text,
/// sky, clouds, a minimap camera and a UI panel with a button, a slider and a loading bar.
void RegisterDemoScene(platform::Engine& engine);

}  // namespace content
