#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "navigation/closest_node_index.hpp"
#include "navigation/nd_node.hpp"
#include "navigation/nd_node_map.hpp"
#include "navigation/path_search.hpp"
#include "navigation/search_graph.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/math/color.hpp"

namespace platform {
class Engine;
}

namespace game {

/// The road graph: reads its "Nodes" and "Connections" children when play
/// begins, and answers queued path requests one at a time with an A* search
/// that pauses after `pathfindFrameLimit` node expansions per frame.
class Nodara : public platform::Behaviour {
 public:
  using Callback = std::function<void(const NdPath&)>;
  /// The search values of one node during the current request.
  struct SearchValues {
    float gCost = 0.0f;
    float hCost = 0.0f;
    int parentNodeID = -1;
    float FCost() const { return gCost + hCost; }
  };

  /// Queues a request on the graph created last; with no graph the callback gets nothing at once.
  static void FindPath(const platform::Vec3& origin, const platform::Vec3& targetPosition, Callback callback);
  /// The graph created last, or nullptr.
  static Nodara* Current() { return instance.get(); }

  /// Queues a request; the callback runs later, exactly once, with the path or nothing.
  void PathFind(const platform::Vec3& origin, const platform::Vec3& targetPosition, Callback callback);
  /// Id of the node nearest to `position` (the first in node order on ties), -1 when there is none.
  int ClosestNodeID(const platform::Vec3& position);
  /// Distance between two nodes' positions (0, with a warning, when one is missing).
  float CalculatePathLength(int nodeIDFrom, int nodeIDTo) const;
  /// The answer of a finished search: start node, nodes along the parent links, target node, then `targetPosition`.
  std::vector<NdWaypoint> TracePath(const platform::Vec3& targetPosition, int currentNodeID) const;
  /// position + (0, 0.01, 0).
  static platform::Vec3 RaiseHeight(const platform::Vec3& position) { return position + platform::Vec3(0.0f, 0.01f, 0.0f); }

  /// The nodes read when play began.
  const NdNodeMap& nodes() const { return nodes_; }
  /// A node for changing its connections, or nullptr; later requests see the change.
  NdNode* EditNode(int nodeID);
  /// Search values of a node for the request being served or answered last (zeros before any).
  SearchValues SearchValuesOf(int nodeID) const;
  /// Requests waiting, not counting the one being served.
  std::size_t waitingJobs() const { return jobs_.size(); }
  /// Whether a request is being served.
  bool hasActiveJob() const { return activeJob_.has_value(); }
  /// The node being expanded; after a successful search, the target node; -1 before any.
  int currentNodeID() const { return currentNodeID_; }
  /// Node expansions made by the current or last search.
  std::uint32_t lastExpansions() const { return search_.expansions(); }

  void Awake() override;
  void Start() override;
  void Update() override;

  platform::Color nodeColor{13.0f / 255.0f, 156.0f / 255.0f, 236.0f / 255.0f, 1.0f};
  float nodeSize = 10.0f;
  int pathfindFrameLimit = 200;
  int editorNodeCounter = 0;
  /// Most requests that may wait beside the one being served; when a new one
  /// arrives on a full queue the oldest waiting one is answered with nothing.
  int jobQueueLimit = 64;

 private:
  static platform::Ref<Nodara> instance;

  void BuildGraph();
  void EnsureSearchGraph();
  void Dispatch();
  platform::Routine Serve();
  void Answer(const NdPath& answer);

  NdNodeMap nodes_;
  std::deque<NdJob> jobs_;
  std::optional<NdJob> activeJob_;
  int currentNodeID_ = -1;
  bool graphDirty_ = true;
  SearchGraph graph_;
  ClosestNodeIndex closest_;
  PathSearch search_;
  platform::RoutineHandle serving_;
  bool queueOverflowWarned_ = false;
};

}  // namespace game
