#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "navigation/nd_node.hpp"

namespace game {

/// Road-graph nodes by id, kept in the order they were first stored.
class NdNodeMap {
 public:
  /// Stores a node under its id; a node with the same id is replaced in its place.
  void Store(const NdNode& node);
  /// The node with that id, or nullptr.
  NdNode* Find(int nodeID);
  const NdNode* Find(int nodeID) const;
  /// Position of the node with that id in the order, or -1.
  int IndexOf(int nodeID) const;
  void Clear();

  std::size_t size() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  /// Nodes in order.
  const std::vector<NdNode>& ordered() const { return nodes_; }
  std::vector<NdNode>& ordered() { return nodes_; }

 private:
  std::vector<NdNode> nodes_;
  std::unordered_map<int, int> index_;
};

}  // namespace game
