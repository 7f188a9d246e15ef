#pragma once

#include <vector>

#include "navigation/nodara_connection.hpp"
#include "platform/math/vector.hpp"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace game {

/// Writes road-graph content under a graph object: node objects under its
/// "Nodes" child and connection objects under its "Connections" child (both
/// made when missing). Lanes are given in their keep-left driving direction;
/// the connections reverse themselves when the drive keeps right. Call it
/// while building a tile, before the graph's first frame.
class LaneGraphBuilder {
 public:
  /// Builds under `graphObject`; new node ids start after `firstNodeID - 1`.
  LaneGraphBuilder(platform::Engine& engine, platform::GameObject& graphObject, int firstNodeID = 0);

  /// Adds nodes along a lane polyline (world positions, in driving order) no
  /// more than `spacing` apart, with one-way connections from each node to the
  /// next. Returns the new node ids in driving order (empty for fewer than 2 points).
  std::vector<int> AddLane(const std::vector<platform::Vec3>& points, float spacing);
  /// Adds one connection (a turn, a lane change or a link between lanes' ends).
  void Connect(int nodeIDA, int nodeIDB, NodaraConnectionTypes type = NodaraConnectionTypes::UnidirectionalAToB);

 private:
  int AddNode(const platform::Vec3& position);

  platform::Engine& engine_;
  platform::GameObject* nodes_;
  platform::GameObject* connections_;
  int nextNodeID_;
};

}  // namespace game
