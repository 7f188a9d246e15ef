/*
 * Pairs a vector of nodes with a hash map from id to position in that vector; nodes are not
 * removed singly, so positions hold until Clear.
 */
#include "navigation/nd_node_map.hpp"

namespace game {

void NdNodeMap::Store(const NdNode& node) {
  const auto [it, added] = index_.try_emplace(node.nodeID, static_cast<int>(nodes_.size()));
  if (added) {
    nodes_.push_back(node);
  } else {
    nodes_[static_cast<std::size_t>(it->second)] = node;
  }
}

// Storing a new id may move the vector and invalidate this pointer.
NdNode* NdNodeMap::Find(int nodeID) {
  const int i = IndexOf(nodeID);
  return i < 0 ? nullptr : &nodes_[static_cast<std::size_t>(i)];
}

const NdNode* NdNodeMap::Find(int nodeID) const {
  const int i = IndexOf(nodeID);
  return i < 0 ? nullptr : &nodes_[static_cast<std::size_t>(i)];
}

int NdNodeMap::IndexOf(int nodeID) const {
  const auto it = index_.find(nodeID);
  return it == index_.end() ? -1 : it->second;
}

void NdNodeMap::Clear() {
  nodes_.clear();
  index_.clear();
}

}  // namespace game
