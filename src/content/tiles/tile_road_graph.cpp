#include "content/tiles/tile_road_graph.hpp"

#include <algorithm>

#include "navigation/lane_graph_builder.hpp"
#include "navigation/nodara.hpp"
#include "platform/engine/game_object.hpp"

namespace content {

void BuildTileRoadGraph(platform::Engine& engine, platform::GameObject& graphObject, const TileRoad& road) {
  if (!graphObject.GetComponent<game::Nodara>()) graphObject.AddComponent<game::Nodara>();
  game::LaneGraphBuilder builder(engine, graphObject);
  const float lane = TileRoad::kLaneSpacing * 0.5f;
  // Authored for keeping left: eastbound traffic on the left of a driver going towards +x.
  const std::vector<int> east = builder.AddLane(road.LaneLine(lane), kGraphSpacing);
  std::vector<platform::Vec3> westPoints = road.LaneLine(-lane);
  std::reverse(westPoints.begin(), westPoints.end());
  const std::vector<int> west = builder.AddLane(westPoints, kGraphSpacing);
  if (east.empty() || west.empty()) return;
  builder.Connect(east.back(), west.front());
  builder.Connect(west.back(), east.front());
}

}  // namespace content
