/*
 * Answers path requests one at a time with an A* search on its own copy of the graph's nodes.
 * PathFind queues a job, Update starts Serve when no run is active, and Serve works on the front
 * job, possibly over many frames, before it calls back. The open and closed lists and the per-node
 * costs are members reset for each search, so two runs must not overlap.
 */
#include "navigation/list_nodara.hpp"

#include <algorithm>

namespace navigation_test {

namespace {
bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
}  // namespace

void ListNodara::PathFind(const platform::Vec3& origin, const platform::Vec3& targetPosition,
                          game::Nodara::Callback callback) {
  jobs_.push_back({origin, targetPosition, std::move(callback)});
}

void ListNodara::Update() {
  if (!jobs_.empty() && !active_) StartRoutine(Serve());
}

std::optional<int> ListNodara::ClosestNodeID(const platform::Vec3& position) const {
  std::optional<int> best;
  float bestDistance = 0.0f;
  for (const game::NdNode& node : nodes_.ordered()) {
    const float d = platform::math::Distance(position, node.position);
    if (!best || d < bestDistance) {
      best = node.nodeID;
      bestDistance = d;
    }
  }
  return best;
}

platform::Routine ListNodara::Serve() {
  if (!copied_) {
    // Taken once, so later changes to the source graph's nodes do not show here.
    nodes_ = source_->nodes();
    copied_ = true;
  }
  active_ = true;
  // A copy, because the queue can grow while the routine waits and the entry is erased before the
  // callback runs.
  const game::NdJob job = jobs_.front();
  const std::optional<int> s = ClosestNodeID(job.origin);
  const std::optional<int> t = ClosestNodeID(job.targetPosition);
  if (!s || !t) {
    jobs_.erase(jobs_.begin());
    active_ = false;
    if (job.callback) job.callback(std::nullopt);
    co_return;
  }
  for (game::NdNode& node : nodes_.ordered()) node.ResetPathfindingVars();
  bool pathFound = false;
  openNodes_ = {*s};
  closedNodes_.clear();
  currentNodeID_.reset();
  int k = 1;
  const platform::Vec3 targetNodePosition = nodes_.Find(*t)->position;
  while (!openNodes_.empty() && !pathFound) {
    int best = openNodes_[0];
    for (int id : openNodes_) {
      // On equal cost the node opened earliest wins, so the order of openNodes_ is part of the
      // answer.
      if (nodes_.Find(id)->FCost() < nodes_.Find(best)->FCost()) best = id;
    }
    currentNodeID_ = best;
    openNodes_.erase(std::find(openNodes_.begin(), openNodes_.end(), best));
    closedNodes_.push_back(best);
    if (best == *t) {
      pathFound = true;
    } else {
      const game::NdNode current = *nodes_.Find(best);
      for (const game::NdConnection& c : current.connections) {
        if (c.disabled || Contains(closedNodes_, c.connectedNodeID)) continue;
        game::NdNode& n = *nodes_.Find(c.connectedNodeID);
        const float g = current.gCost + platform::math::Distance(current.position, n.position);
        const float h = platform::math::Distance(n.position, targetNodePosition);
        if (Contains(openNodes_, n.nodeID)) {
          if (n.FCost() > g + h) {
            n.gCost = g;
            n.hCost = h;
            n.parentNodeID = best;
          }
        } else {
          n.gCost = g;
          n.hCost = h;
          n.parentNodeID = best;
          openNodes_.push_back(n.nodeID);
        }
      }
    }
    // Also runs after the expansion that reaches the target: with a limit of 3, a search of
    // exactly 3 expansions answers only after one more wait.
    if (k % pathfindFrameLimit == 0) co_await platform::NextFrame{};
    ++k;
  }
  lastExpansions = k - 1;
  game::NdPath answer;
  if (pathFound) answer = TracePath(job.targetPosition, *currentNodeID_);
  jobs_.erase(jobs_.begin());
  active_ = false;
  if (job.callback) job.callback(answer);
}

std::vector<game::NdWaypoint> ListNodara::TracePath(const platform::Vec3& targetPosition, int c) {
  std::vector<game::NdWaypoint> path{{targetPosition}};
  // Built backwards from the target: start A, then B and C give target, C, B, A before the
  // reverse.
  while (const std::optional<int> parent = nodes_.Find(c)->parentNodeID) {
    path.push_back({nodes_.Find(c)->position});
    c = *parent;
  }
  path.push_back({nodes_.Find(c)->position});
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace navigation_test
