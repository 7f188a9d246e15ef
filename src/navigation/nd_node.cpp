/*
 * Keeps a node's outgoing connections in a list scanned by target id; AddConnection updates an
 * existing entry instead of adding a second one for the same target.
 */
#include "navigation/nd_node.hpp"

#include <algorithm>

namespace game {

void NdNode::AddConnection(int connectedNodeID, bool disabled) {
  for (NdConnection& c : connections) {
    if (c.connectedNodeID == connectedNodeID) {
      c.disabled = disabled;
      return;
    }
  }
  connections.push_back({connectedNodeID, disabled});
}

void NdNode::UpdateConnection(int connectedNodeID, bool isDisabled) {
  for (NdConnection& c : connections) {
    if (c.connectedNodeID == connectedNodeID) c.disabled = isDisabled;
  }
}

void NdNode::RemoveConnection(int connectedNodeID) {
  std::erase_if(connections, [&](const NdConnection& c) { return c.connectedNodeID == connectedNodeID; });
}

// The pointer leads into the connections vector, so adding or removing a connection can invalidate
// it.
const NdConnection* NdNode::FindConnection(int connectedNodeID) const {
  for (const NdConnection& c : connections) {
    if (c.connectedNodeID == connectedNodeID) return &c;
  }
  return nullptr;
}

void NdNode::ResetPathfindingVars() {
  gCost = 0.0f;
  hCost = 0.0f;
  parentNodeID.reset();
}

}  // namespace game
