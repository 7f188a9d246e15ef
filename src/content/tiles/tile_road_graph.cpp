#include "content/tiles/tile_road_graph.hpp"

#include <algorithm>
#include <cmath>

#include "content/tiles/tile_junctions.hpp"

#include "navigation/lane_graph_builder.hpp"
#include "navigation/nodara.hpp"
#include "platform/engine/game_object.hpp"

namespace content {
namespace {

// The node of a main-road lane built from `line` (one node per point, in the lane's order)
// nearest to tile-local x.
int NodeNear(const std::vector<int>& ids, const std::vector<platform::Vec3>& line, float worldX) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < line.size() && i < ids.size(); ++i) {
    if (std::abs(line[i].x - worldX) < std::abs(line[best].x - worldX)) best = i;
  }
  return ids[best];
}

// Each side road gets a lane each way, authored for keeping left: the one towards the main road
// leads into both main lanes (and straight over into the far side road at a four-way junction),
// both main lanes lead into the one away from it.
void AddSideRoadGraph(game::LaneGraphBuilder& builder, const TileRoad& road, const std::vector<int>& east,
                      const std::vector<int>& west) {
  const float lane = TileRoad::kLaneSpacing * 0.5f;
  std::vector<platform::Vec3> eastLine = road.LaneLine(lane);
  std::vector<platform::Vec3> westLine = road.LaneLine(-lane);
  std::reverse(westLine.begin(), westLine.end());
  for (const TileJunction& junction : kTileJunctions) {
    const platform::Vec3 centre = road.CentreAt(junction.x);
    const float x = centre.x;
    std::vector<int> intoMain, outOfMain;
    for (const float side : {1.0f, -1.0f}) {
      if (!(side > 0.0f ? junction.north : junction.south)) continue;
      // Keeping left, the lane towards the main road lies on the left of a driver heading −side·z.
      const platform::Vec3 far = centre + platform::Vec3(0.0f, 0.0f, side * kSideRoadLength);
      const platform::Vec3 near = centre + platform::Vec3(0.0f, 0.0f, side * (TileRoad::kKerbHalfWidth + 1.0f));
      const platform::Vec3 inward(side * lane, 0.0f, 0.0f);
      const std::vector<int> in = builder.AddLane({far + inward, near + inward}, kGraphSpacing);
      const std::vector<int> out = builder.AddLane({near - inward, far - inward}, kGraphSpacing);
      if (in.empty() || out.empty()) continue;
      intoMain.push_back(in.back());
      outOfMain.push_back(out.front());
      builder.Connect(in.back(), NodeNear(east, eastLine, x + 6.0f));
      builder.Connect(in.back(), NodeNear(west, westLine, x - 6.0f));
      builder.Connect(NodeNear(east, eastLine, x - 6.0f), out.front());
      builder.Connect(NodeNear(west, westLine, x + 6.0f), out.front());
    }
    if (intoMain.size() == 2) {
      builder.Connect(intoMain[0], outOfMain[1]);
      builder.Connect(intoMain[1], outOfMain[0]);
    }
  }
}

}  // namespace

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
  AddSideRoadGraph(builder, road, east, west);
}

}  // namespace content
