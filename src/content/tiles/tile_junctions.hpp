#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/tiles/tile_road.hpp"
#include "content/tiles/tile_road_mesh.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/material.hpp"

namespace content {

/// A junction of the city's main road with side roads along z: a four-way one with a side road
/// on both sides, a three-way one with a side road on the side of −z only (the lay-by lies on
/// the other side). Tile-local x; "north" is +z, the left of eastbound traffic.
struct TileJunction {
  float x;
  bool north;
  bool south;
};

inline constexpr std::array<TileJunction, 2> kTileJunctions{{{940.0f, true, true}, {1060.0f, false, true}}};

/// Side roads: half the paved width, half the width over their kerbs, and how far they reach
/// from the main road's centre line.
inline constexpr float kSideRoadHalfWidth = 4.5f;
inline constexpr float kSideRoadKerbHalfWidth = 5.0f;
inline constexpr float kSideRoadLength = 150.0f;
/// Half the width along x of the opening in the main road's kerbs at a side road, and how far
/// from the main road's centre line the widened mouth of the side road reaches.
inline constexpr float kJunctionMouth = 10.0f;
inline constexpr float kJunctionMouthDepth = 10.0f;
/// Distance from a junction's centre to the stop line of every approach.
inline constexpr float kStopLine = 11.0f;

/// Whether the kerb of the main road's side `side` (+1 north, −1 south) is cut open at tile-local
/// x, where a side road meets it.
bool SideRoadMouthAt(float localX, int side);

/// How much the land at tile-local x and signed distance `offset` from the main road's centre
/// line (positive north) must be levelled for a side road: 1 on and beside it, falling to 0
/// well away from it.
float SideRoadLevelling(float localX, float offset);

/// Whether a point at tile-local x and signed offset from the centre line lies within `margin`
/// of a side road (its paved width, from the main road to its end).
bool NearSideRoad(float localX, float offset, float margin);

/// The side roads of a tile (asphalt, kerbs, markings, shoulders), tile-local.
TileRoadPiece BuildSideRoads(const TileRoad& road, const std::string& name);

/// Puts the side roads under `root` (a tile at its west border), drawn with `roadMaterial`.
void PlaceTileSideRoads(platform::Engine& engine, platform::GameObject& root, const TileRoadPiece& roads,
                        std::shared_ptr<platform::Material> roadMaterial);

/// Puts the junction signals under `root`: "Lampu Lalu Lintas" with its `TrafficLightManager`
/// and both signal sets, "PerempatanKiri" (keep left) and "PerempatanKanan" (keep right), each
/// holding the poles, heads and stop lines of its lane side, a `Perempatan` at the four-way
/// junction and a `Pertigaan` at the three-way one. Every approach's red object holds its lit
/// red lamps and a red-light blocker tagged "LampuMerah" across the approach lane just past the
/// stop line; its green object the lit green lamps. Both sets start switched off; the manager
/// switches one on.
platform::GameObject* BuildTileSignals(platform::Engine& engine, platform::GameObject& root, const TileRoad& road,
                                       std::shared_ptr<platform::Material> poles);

}  // namespace content
