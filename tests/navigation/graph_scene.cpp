/*
 * Turns plain lists of node and connection specs into a live graph object, and path answers into
 * values a test can compare. BuildLine only fills the lists and leaves the objects to
 * BuildGraphObject. Record makes the callback to pass with a request, and Positions reduces the
 * path it stored to bare points.
 */
#include "navigation/graph_scene.hpp"

#include "navigation/nodara_node.hpp"

namespace navigation_test {

game::Nodara* BuildGraphObject(platform::Engine& engine, const std::vector<NodeSpec>& nodes,
                               const std::vector<ConnectionSpec>& connections, int frameLimit) {
  platform::GameObject* root = engine.CreateGameObject("Road Graph");
  auto* graph = root->AddComponent<game::Nodara>();
  graph->pathfindFrameLimit = frameLimit;
  platform::GameObject* nodeRoot = engine.CreateGameObject("Nodes", &root->transform());
  platform::GameObject* connectionRoot = engine.CreateGameObject("Connections", &root->transform());
  for (const NodeSpec& n : nodes) {
    platform::GameObject* node = engine.CreateGameObject("Node " + std::to_string(n.id), &nodeRoot->transform());
    node->transform().SetPosition(n.position);
    node->AddComponent<game::NodaraNode>(n.id);
  }
  for (const ConnectionSpec& c : connections) {
    platform::GameObject* object = engine.CreateGameObject("Connection", &connectionRoot->transform());
    object->AddComponent<game::NodaraConnection>(c.a, c.b, c.type, c.disabled);
  }
  return graph;
}

game::Nodara* BuildLine(platform::Engine& engine, int count, int frameLimit) {
  std::vector<NodeSpec> nodes;
  std::vector<ConnectionSpec> connections;
  for (int i = 0; i < count; ++i) {
    nodes.push_back({i, {10.0f * static_cast<float>(i), 0.0f, 0.0f}});
    // Node i joins the one before it: a count of 4 gives 0-1, 1-2 and 2-3, a count of 1 gives no
    // connection.
    if (i > 0) connections.push_back({i - 1, i});
  }
  return BuildGraphObject(engine, nodes, connections, frameLimit);
}

game::Nodara::Callback Record(platform::Engine& engine, Answer& answer) {
  // Both captures are references, so the engine and the answer must outlive the request.
  return [&engine, &answer](const game::NdPath& path) {
    answer.called = true;
    ++answer.calls;
    answer.path = path;
    answer.frame = engine.time().frameCount;
  };
}

std::vector<platform::Vec3> Positions(const game::NdPath& path) {
  std::vector<platform::Vec3> out;
  // No path and an empty path both come out as an empty list.
  if (path) {
    for (const game::NdWaypoint& w : *path) out.push_back(w.position);
  }
  return out;
}

}  // namespace navigation_test
