#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "content/tiles/tile_road.hpp"
#include "platform/engine/asset_cache.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/material.hpp"

namespace content {

/// A railway that crosses a tile's road on the level: a straight line along z through
/// tile-local x `x`, with a shuttle train running it back and forth. The schedule is fixed, so
/// the same drive meets the same train.
struct TileRailway {
  /// Tile-local x of the line (on a column of the land's grid, so the levelled strip is exact).
  float x = 260.0f;
  /// Where the train starts in its cycle, in seconds after leaving its south end (see TrainShuttle).
  float phase = 0.0f;

  /// Distances along the line from the road, m: the "KAclose" and "KAopen" zones on either side,
  /// the train's object at both ends of its run, and the rails' reach.
  static constexpr float kZoneDistance = 110.0f;
  static constexpr float kRunEnd = 150.0f;
  static constexpr float kRailReach = 590.0f;
  /// The train: top speed (m/s), wait at each end (s), speeding up and slowing down (m), length (m).
  static constexpr float kTrainSpeed = 12.0f;
  static constexpr float kTrainPause = 30.0f;
  static constexpr float kTrainRamp = 25.0f;
  static constexpr float kTrainLength = 56.0f;
  /// Along the road from the line: the barriers and the traffic blockers before them, m.
  static constexpr float kBarrierDistance = 8.0f;
  static constexpr float kBlockerDistance = 14.0f;
  /// Half the width of the levelled strip under the line, and where the land is its own again, m.
  static constexpr float kLevelHalfWidth = 22.0f;
  static constexpr float kBlendHalfWidth = 60.0f;
};

/// The railway of tile N, if it has one (tiles 2, 4 and 6).
std::optional<TileRailway> TileRailwayOf(int tileNumber);

/// Height of the line's formation at world z: level with the road for a stretch each side of
/// it, then following the land at a gentle grade. The land under the line lies kRoadBed below.
float RailwayFormationAt(const TileRoad& road, const TileRailway& railway, float worldZ);

/// The land at world (x, z) with the railway's strip levelled into `ground` (the land without it),
/// except as much as `roadHold` (0..1) says the road's own levelling holds the land there.
float RailwayGround(const TileRoad& road, float worldX, float worldZ, float ground, float roadHold);

/// Whether tile-local x and world z lie within `margin` of the railway's line (trees keep off it).
bool NearRailway(const TileRoad& road, float localX, float worldZ, float margin);

/// The steps that build a tile's level crossing, its line and its train under `root` (at the
/// tile's west border), one piece each, for the tile build to spread over its frames; none for a
/// tile without a railway. `props` shows the meshes' own colours; `parts` keeps the rail meshes.
std::vector<std::function<void()>> TileRailwaySteps(platform::Engine& engine, platform::GameObject& root, const TileRoad& road,
                                                    std::shared_ptr<platform::Material> props,
                                                    std::shared_ptr<platform::AssetCache> parts);

}  // namespace content
