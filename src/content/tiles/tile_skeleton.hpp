#pragma once

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace content {

/// Where every tile's road runs in tile-local space: along x at this z and height.
inline constexpr float kRoadZ = 1000.0f;
inline constexpr float kRoadHeight = 100.0f;

/// Builds the parts of tile N that the drive relies on, under a root placed at x = (N − 1) × 2000:
/// the data object "Terrain N Data" (crane point, teleport 1 at the west entry facing +x,
/// teleport 2 at the east entry facing −x, cinematic points), the two sensors with their
/// SceneLoader, the SensorManager with the barrier template, the road signs and city boards, the
/// ContentManager groups, and a flat road to stand on. The tile generator builds on it.
platform::GameObject* BuildTileSkeleton(platform::Engine& engine, int n);

/// Registers "Terrain 1" … "Terrain 8" as skeleton tiles, for names that have no builder yet.
void RegisterTileSkeletons(platform::Engine& engine);

}  // namespace content
