#pragma once

#include <vector>

#include "platform/math/vector.hpp"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace content {

class TileRoad;

/// Traffic densities of a tile's set-ups, sparsest first.
enum class TrafficDensity { Low, Medium, High };

/// The path points of one traffic spawner along a tile's road, west to east from border to
/// border, on the road surface: close enough together on the bends that a car driving from
/// point to point keeps to its lane, and at most `maxSpacing` apart on the straights.
std::vector<platform::Vec3> TrafficPathPoints(const TileRoad& road, float maxSpacing);

/// The longest gap between path points of a density.
float TrafficSpacing(TrafficDensity density);

/// Fills a tile's traffic group with its three set-ups ("TrafficLow", "TrafficMedium",
/// "TrafficHight", each a two-lane spawner on the tile's road) and the link that switches on
/// the one the drive chose.
void BuildTileTraffic(platform::Engine& engine, platform::GameObject& group, const TileRoad& road);

}  // namespace content
