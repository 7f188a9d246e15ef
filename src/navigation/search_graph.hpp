#pragma once

#include <cstdint>
#include <vector>

#include "navigation/nd_node_map.hpp"
#include "platform/math/vector.hpp"

namespace game {

/// The road graph packed for searching: nodes by their place in the node
/// order, and each node's usable (not disabled) outgoing connections in
/// insertion order with their step costs worked out once.
struct SearchGraph {
  struct Edge {
    std::uint32_t to;
    float cost;
  };

  /// Packs the nodes; connections to ids that are not nodes are left out.
  static SearchGraph Build(const NdNodeMap& nodes);

  std::size_t size() const { return positions.size(); }

  std::vector<platform::Vec3> positions;
  std::vector<std::uint32_t> firstEdge;  // size() + 1 entries
  std::vector<Edge> edges;
};

}  // namespace game
