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
    /// The node it was reached from; none for the start node and nodes not reached.
    std::optional<int> parentNodeID;
    float FCost() const { return gCost + hCost; }
  };

  /// Queues a request on the graph created last; with no graph the callback gets nothing at once.
  static void FindPath(const platform::Vec3& origin, const platform::Vec3& targetPosition, Callback callback);
  /// The graph created last, or nullptr.
  static Nodara* Current() { return instance.get(); }

  /// Queues a request; the callback runs later from the frame loop, exactly once, with the path or
  /// nothing (also when the request is dropped from a full queue or the graph is destroyed first).
  void PathFind(const platform::Vec3& origin, const platform::Vec3& targetPosition, Callback callback);
  /// Id of the node nearest to `position` (the first in node order on ties); none for an empty graph.
  /// Every int is a node id, -1 included.
  std::optional<int> ClosestNodeID(const platform::Vec3& position) const;
  /// Distance between two nodes' positions (0, with a warning, when one is missing).
  float CalculatePathLength(int nodeIDFrom, int nodeIDTo) const;
  /// The answer of a finished search: start node, nodes along the parent links, target node, then
  /// `targetPosition` (only `targetPosition` when `currentNodeID` is not a node).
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
  /// The node being expanded; after a successful search, the target node; none before any.
  std::optional<int> currentNodeID() const { return currentNodeID_; }
  /// Node expansions made by the current or last search.
  std::uint32_t lastExpansions() const { return search_.expansions(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  /// Answers every request still held (served, waiting or dropped) with nothing.
  void OnDestroy() override;

  platform::Color nodeColor{13.0f / 255.0f, 156.0f / 255.0f, 236.0f / 255.0f, 1.0f};
  float nodeSize = 10.0f;
  int pathfindFrameLimit = 200;
  int editorNodeCounter = 0;
  /// Most requests that may wait beside the one being served; when a new one
  /// arrives on a full queue the oldest waiting one is dropped, with a warning,
  /// and answered with nothing in the graph's next frame step.
  int jobQueueLimit = 64;

 private:
  static platform::Ref<Nodara> instance;

  void BuildGraph();
  void EnsureSearchGraph();
  void Dispatch();
  platform::Routine Serve();
  void Answer(const NdPath& answer);
  void AnswerDropped();

  NdNodeMap nodes_;
  std::deque<NdJob> jobs_;
  std::optional<NdJob> activeJob_;
  std::vector<NdJob> dropped_;  // pushed out of a full queue, answered in the next frame step
  bool destroyed_ = false;
  std::optional<int> currentNodeID_;
  bool graphDirty_ = true;
  SearchGraph graph_;
  ClosestNodeIndex closest_;
  PathSearch search_;
  platform::RoutineHandle serving_;
  bool queueOverflowWarned_ = false;
};

}  // namespace game
