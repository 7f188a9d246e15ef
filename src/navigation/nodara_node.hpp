#pragma once

#include "platform/engine/component.hpp"

namespace game {

/// Marks a child of the road graph's "Nodes" object as a graph node.
class NodaraNode : public platform::Component {
 public:
  NodaraNode() = default;
  explicit NodaraNode(int id) : nodeID(id) {}

  /// Sets the node's id (authoring).
  void SetNodeID(int id) { nodeID = id; }

  int nodeID = -1;
};

}  // namespace game
