/*
 * Flattens the node map into arrays in which connections refer to node indices instead of ids.
 * Node i owns the edges from firstEdge[i] up to firstEdge[i + 1]: with 2, 0 and 3 usable
 * connections, firstEdge is 0, 2, 2, 5.
 */
#include "navigation/search_graph.hpp"

namespace game {

SearchGraph SearchGraph::Build(const NdNodeMap& nodes) {
  SearchGraph graph;
  const auto& ordered = nodes.ordered();
  graph.positions.reserve(ordered.size());
  graph.firstEdge.reserve(ordered.size() + 1);
  for (const NdNode& node : ordered) {
    graph.positions.push_back(node.position);
    graph.firstEdge.push_back(static_cast<std::uint32_t>(graph.edges.size()));
    for (const NdConnection& c : node.connections) {
      if (c.disabled) continue;
      const int to = nodes.IndexOf(c.connectedNodeID);
      if (to < 0) continue;
      const float cost = platform::math::Distance(node.position, ordered[static_cast<std::size_t>(to)].position);
      graph.edges.push_back({static_cast<std::uint32_t>(to), cost});
    }
  }
  // Closes the last node's range, so it reads like the others.
  graph.firstEdge.push_back(static_cast<std::uint32_t>(graph.edges.size()));
  return graph;
}

}  // namespace game
