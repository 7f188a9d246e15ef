#pragma once

#include "platform/engine/engine.hpp"
#include "platform/math/vector.hpp"

namespace content {

/// The spawn point of city slot N (1 … 8): on the road of tile N, in the lane heading east.
platform::Vec3 SpawnPointFor(int slot);

/// Builds the objects of "Play" into the scene being built (tests wrap it to vary the content).
void BuildPlayScene(platform::Engine& engine);

/// Registers the drive scene "Play" (and skeleton tiles for tile names not yet registered).
void RegisterPlayScene(platform::Engine& engine);

}  // namespace content
