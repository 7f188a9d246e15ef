#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math/vector.hpp"

namespace game {

/// An outgoing connection of a run-time node.
struct NdConnection {
  int connectedNodeID = -1;
  bool disabled = false;
};

/// A run-time road-graph node: its position, its outgoing connections in the
/// order they were added, and the search values of the literal A* record.
/// The road graph keeps its live search values in its own arrays instead
/// (Nodara::SearchValues), so these three fields are only used by code that
/// runs the plain search on the records.
struct NdNode {
  NdNode() = default;
  NdNode(int id, const platform::Vec3& at) : nodeID(id), position(at) {}

  /// Adds a connection, or only replaces the disabled flag of an existing one.
  void AddConnection(int connectedNodeID, bool disabled);
  /// Sets the disabled flag of an existing connection; no effect if there is none.
  void UpdateConnection(int connectedNodeID, bool isDisabled);
  /// Marks an existing connection disabled.
  void DisableConnection(int connectedNodeID) { UpdateConnection(connectedNodeID, true); }
  /// Marks an existing connection enabled.
  void EnableConnection(int connectedNodeID) { UpdateConnection(connectedNodeID, false); }
  /// Removes the connection to that node, keeping the order of the others.
  void RemoveConnection(int connectedNodeID);
  /// The connection to that node, or nullptr.
  const NdConnection* FindConnection(int connectedNodeID) const;
  /// gCost = hCost = 0, no parent.
  void ResetPathfindingVars();
  /// gCost + hCost.
  float FCost() const { return gCost + hCost; }

  int nodeID = -1;
  platform::Vec3 position{0.0f};
  std::vector<NdConnection> connections;
  float gCost = 0.0f;
  float hCost = 0.0f;
  /// The node it was reached from; none for the start node (every int is a node id, -1 included).
  std::optional<int> parentNodeID;
};

/// One point of a path answer.
struct NdWaypoint {
  platform::Vec3 position{0.0f};
};

/// A path answer: the waypoints, or nothing when there is no path.
using NdPath = std::optional<std::vector<NdWaypoint>>;

/// One path request.
struct NdJob {
  platform::Vec3 origin{0.0f};
  platform::Vec3 targetPosition{0.0f};
  std::function<void(const NdPath&)> callback;
};

}  // namespace game
