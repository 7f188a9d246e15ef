#pragma once

#include "content/tiles/tile_road.hpp"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace content {

/// Road-graph node spacing along each lane of a tile.
inline constexpr float kGraphSpacing = 20.0f;

/// Puts a tile's road graph on `graphObject` (its `Nodara` and the "Nodes" / "Connections"
/// children): one lane each way, 2 units either side of the centre line, joined end to end by
/// turns at both borders so that a path exists from any point of the road to any other.
void BuildTileRoadGraph(platform::Engine& engine, platform::GameObject& graphObject, const TileRoad& road);

}  // namespace content
