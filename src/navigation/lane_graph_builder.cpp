/*
 * Creates the objects of a road graph, one per node and one per connection, under two containers
 * that the constructor finds or makes. AddLane cuts each polyline segment into equal pieces and
 * links every new node to the one before it through Connect. Ids only count up from the first one
 * given, so builders sharing a graph need ranges that do not overlap.
 */
#include "navigation/lane_graph_builder.hpp"

#include <cmath>
#include <string>

#include "navigation/nodara_node.hpp"
#include "platform/engine/engine.hpp"

namespace game {
namespace {

platform::GameObject* ChildOrNew(platform::Engine& engine, platform::GameObject& parent, const char* name) {
  for (platform::Transform* child : parent.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
  }
  return engine.CreateGameObject(name, &parent.transform());
}

}  // namespace

LaneGraphBuilder::LaneGraphBuilder(platform::Engine& engine, platform::GameObject& graphObject, int firstNodeID)
    : engine_(engine),
      nodes_(ChildOrNew(engine, graphObject, "Nodes")),
      connections_(ChildOrNew(engine, graphObject, "Connections")),
      nextNodeID_(firstNodeID) {}

int LaneGraphBuilder::AddNode(const platform::Vec3& position) {
  const int id = nextNodeID_++;
  platform::GameObject* node = engine_.CreateGameObject("Node " + std::to_string(id), &nodes_->transform());
  node->transform().SetPosition(position);
  node->AddComponent<NodaraNode>(id);
  return id;
}

std::vector<int> LaneGraphBuilder::AddLane(const std::vector<platform::Vec3>& points, float spacing) {
  std::vector<int> ids;
  if (points.size() < 2) return ids;
  // Zero, negative, NaN and infinite spacings fall back to 1, which keeps the division below
  // meaningful.
  const float step = spacing > 0.0f && std::isfinite(spacing) ? spacing : 1.0f;
  // Only the first point is added here; each later one is the last piece of its segment, so a
  // corner gets a single node.
  ids.push_back(AddNode(points.front()));
  for (std::size_t i = 1; i < points.size(); ++i) {
    const platform::Vec3 from = points[i - 1];
    const platform::Vec3 to = points[i];
    // A segment 10 long with step 4 gives ceil(2.5) = 3 pieces of about 3.33. Coinciding points
    // still give one piece.
    const int pieces = std::max(1, static_cast<int>(std::ceil(platform::math::Distance(from, to) / step)));
    for (int k = 1; k <= pieces; ++k) {
      ids.push_back(AddNode(platform::math::LerpUnclamped(from, to, static_cast<float>(k) / static_cast<float>(pieces))));
      Connect(ids[ids.size() - 2], ids.back());
    }
  }
  return ids;
}

void LaneGraphBuilder::Connect(int nodeIDA, int nodeIDB, NodaraConnectionTypes type) {
  platform::GameObject* object = engine_.CreateGameObject(
      "Connection " + std::to_string(nodeIDA) + "-" + std::to_string(nodeIDB), &connections_->transform());
  object->AddComponent<NodaraConnection>(nodeIDA, nodeIDB, type);
}

}  // namespace game
