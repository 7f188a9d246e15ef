/*
 * Turns node and connection objects into a road graph and answers path requests one at a time.
 * PathFind queues a request, Update starts the Serve routine for the oldest one waiting, and Serve
 * searches in slices over several frames before Answer calls back with waypoints or nothing.
 * EditNode marks the search graph stale, and EnsureSearchGraph rebuilds it before the next search.
 * A node's position in nodes_ is also its index in closest_ and in the search, so the three must
 * keep one order.
 */
#include "navigation/nodara.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "navigation/nodara_connection.hpp"
#include "navigation/nodara_node.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"

namespace game {

platform::Ref<Nodara> Nodara::instance;

namespace {

bool warnedNoGraph = false;

platform::Transform* DirectChild(const platform::Transform& parent, std::string_view name) {
  for (platform::Transform* child : parent.children()) {
    if (child->gameObject().name() == name) return child;
  }
  return nullptr;
}

bool Finite(const platform::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Nodara::FindPath(const platform::Vec3& origin, const platform::Vec3& targetPosition, Callback callback) {
  if (Nodara* graph = instance.get()) {
    graph->PathFind(origin, targetPosition, std::move(callback));
    return;
  }
  if (!warnedNoGraph) {
    platform::Log::Warning("Nodara: there is no road graph; path requests are answered with nothing");
    warnedNoGraph = true;
  }
  if (callback) callback(std::nullopt);
}

void Nodara::Awake() {
  instance = this;
  // A graph exists again, so a later time without one is worth a new warning.
  warnedNoGraph = false;
}

void Nodara::Start() { BuildGraph(); }

void Nodara::BuildGraph() {
  // Emptied before the early returns below, so a build that lacks a container leaves no nodes and
  // requests are answered with nothing.
  nodes_.Clear();
  graphDirty_ = true;
  closest_.Build({});
  const platform::Transform* nodeRoot = DirectChild(transform(), "Nodes");
  if (!nodeRoot) {
    platform::Log::Error("Missing Nodara child object 'Nodes'.");
    return;
  }
  const platform::Transform* connectionRoot = DirectChild(transform(), "Connections");
  if (!connectionRoot) {
    platform::Log::Error("Missing Nodara child object 'Connections'.");
    return;
  }
  for (const platform::Transform* child : nodeRoot->children()) {
    const auto* node = child->gameObject().GetComponent<NodaraNode>();
    if (!node) {
      platform::Log::Warning("Nodara: node object '{}' has no NodaraNode; it is left out", child->gameObject().name());
      continue;
    }
    // Two objects with the same id leave one node, with the later object's position in the earlier
    // one's place.
    nodes_.Store(NdNode(node->nodeID, child->position()));
  }
  // Runs after all nodes are stored, since both ends are looked up by id. Nothing is stored during
  // this loop, so the pointers a and b stay valid.
  for (const platform::Transform* child : connectionRoot->children()) {
    const auto* c = child->gameObject().GetComponent<NodaraConnection>();
    if (!c) {
      platform::Log::Warning("Nodara: connection object '{}' has no NodaraConnection; it is left out",
                             child->gameObject().name());
      continue;
    }
    NdNode* a = nodes_.Find(c->nodeIDA);
    NdNode* b = nodes_.Find(c->nodeIDB);
    if (!a || !b) {
      platform::Log::Warning("Nodara: connection '{}' joins node {} to node {}, which is not in the graph; it is left out",
                             child->gameObject().name(), c->nodeIDA, c->nodeIDB);
      continue;
    }
    // A bidirectional connection of nodes 3 and 7 adds 3 to 7 and 7 to 3. When several objects
    // give the same direction, the last one decides its disabled flag.
    switch (c->connectionType) {
      case NodaraConnectionTypes::Bidirectional:
        a->AddConnection(c->nodeIDB, c->disabled);
        b->AddConnection(c->nodeIDA, c->disabled);
        break;
      case NodaraConnectionTypes::UnidirectionalAToB:
        a->AddConnection(c->nodeIDB, c->disabled);
        break;
      case NodaraConnectionTypes::UnidirectionalBToA:
        b->AddConnection(c->nodeIDA, c->disabled);
        break;
    }
  }
  std::vector<platform::Vec3> positions;
  positions.reserve(nodes_.size());
  for (const NdNode& n : nodes_.ordered()) positions.push_back(n.position);
  closest_.Build(positions);
}

// Called as a search begins, so an edit made while one is running counts from the next search on.
void Nodara::EnsureSearchGraph() {
  if (!graphDirty_) return;
  graph_ = SearchGraph::Build(nodes_);
  graphDirty_ = false;
}

NdNode* Nodara::EditNode(int nodeID) {
  NdNode* node = nodes_.Find(nodeID);
  // Marked when the node is handed out, because changes through the pointer go unseen here. A
  // caller should ask again for each round of edits instead of keeping the pointer.
  if (node) graphDirty_ = true;
  return node;
}

void Nodara::PathFind(const platform::Vec3& origin, const platform::Vec3& targetPosition, Callback callback) {
  if (destroyed_) {
    // Only reachable through a pointer kept past destruction: nothing will serve it.
    if (callback) callback(std::nullopt);
    return;
  }
  const std::size_t limit = static_cast<std::size_t>(std::max(1, jobQueueLimit));
  if (jobs_.size() < limit) {
    // The warning is armed again only when this request still leaves a place free: with a limit of
    // 4, joining 2 waiting requests does so, joining 3 does not. A queue hovering around full thus
    // does not repeat the warning.
    if (jobs_.size() + 1 < limit) queueOverflowWarned_ = false;
    jobs_.push_back({origin, targetPosition, std::move(callback)});
    return;
  }
  // The asker of the dropped request hears of it from the frame loop, not from inside this call.
  dropped_.push_back(std::move(jobs_.front()));
  jobs_.pop_front();
  jobs_.push_back({origin, targetPosition, std::move(callback)});
  if (!queueOverflowWarned_) {
    platform::Log::Warning(
        "Nodara: the path request queue is full ({} waiting); the oldest waiting request is dropped unsearched and "
        "answered with nothing, which does not mean there is no route; later ones may be dropped too until the queue drains",
        limit);
    queueOverflowWarned_ = true;
  }
}

void Nodara::Update() {
  AnswerDropped();
  Dispatch();
}

void Nodara::AnswerDropped() {
  // The list is emptied before the callbacks run, so one that calls PathFind can add to dropped_
  // without disturbing this loop; such an entry is answered on a later frame.
  for (NdJob& job : std::exchange(dropped_, {})) {
    if (job.callback) job.callback(std::nullopt);
  }
}

void Nodara::OnDestroy() {
  // The graph goes with its tile: what it still holds is answered now, oldest first.
  destroyed_ = true;
  // Everything is moved into a local list before any callback runs. A callback that asks for
  // another path then meets destroyed_ and is answered at once.
  std::vector<NdJob> held;
  if (activeJob_) held.push_back(std::move(*activeJob_));
  // Moving the job out leaves the optional engaged, so it has to be reset explicitly.
  activeJob_.reset();
  for (NdJob& job : dropped_) held.push_back(std::move(job));
  for (NdJob& job : jobs_) held.push_back(std::move(job));
  dropped_.clear();
  jobs_.clear();
  for (NdJob& job : held) {
    if (job.callback) job.callback(std::nullopt);
  }
}

void Nodara::Dispatch() {
  // A search stopped from outside (its object was switched off) is served again from the start.
  if (activeJob_ && !IsRunning(serving_)) {
    // Goes to the front to keep its turn. This can put the queue one over its limit, but the same
    // job is taken out again below.
    jobs_.push_front(std::move(*activeJob_));
    activeJob_.reset();
  }
  if (jobs_.empty() || activeJob_) return;
  // Set before the routine starts, because Serve reads its request from activeJob_.
  activeJob_ = std::move(jobs_.front());
  jobs_.pop_front();
  serving_ = StartRoutine(Serve());
}

platform::Routine Nodara::Serve() {
  const platform::Vec3 origin = activeJob_->origin;
  const platform::Vec3 targetPosition = activeJob_->targetPosition;
  const std::optional<int> s = ClosestNodeID(origin);
  const std::optional<int> t = ClosestNodeID(targetPosition);
  // Reached for an empty graph and for positions with a NaN or infinite coordinate.
  if (!s || !t) {
    Answer(std::nullopt);
    co_return;
  }
  EnsureSearchGraph();
  search_.Begin(graph_, static_cast<std::uint32_t>(nodes_.IndexOf(*s)), static_cast<std::uint32_t>(nodes_.IndexOf(*t)));
  currentNodeID_.reset();
  bool pathFound = false;
  std::int64_t k = 1;
  while (!search_.OpenEmpty() && !pathFound) {
    pathFound = search_.Expand();
    currentNodeID_ = nodes_.ordered()[static_cast<std::size_t>(search_.current())].nodeID;
    // Counting from 1, a limit of 50 spreads 120 expansions over three frames: 50, 50 and 20. A
    // limit of 0 or less counts as 1, which also avoids a division by zero.
    if (k % std::max(1, pathfindFrameLimit) == 0) co_await platform::NextFrame{};
    ++k;
  }
  if (pathFound) {
    // A found path means the loop ran at least once, so currentNodeID_ holds a value.
    Answer(TracePath(targetPosition, *currentNodeID_));
  } else {
    Answer(std::nullopt);
  }
}

void Nodara::Answer(const NdPath& answer) {
  // The callback is moved out and the job cleared before the call, so a callback may queue a new
  // request, and destroying the graph from inside it does not answer this one twice.
  Callback callback = std::move(activeJob_->callback);
  activeJob_.reset();
  if (callback) callback(answer);
}

std::optional<int> Nodara::ClosestNodeID(const platform::Vec3& position) const {
  if (!Finite(position)) return std::nullopt;
  const int i = closest_.Closest(position);
  if (i < 0) return std::nullopt;
  return nodes_.ordered()[static_cast<std::size_t>(i)].nodeID;
}

float Nodara::CalculatePathLength(int nodeIDFrom, int nodeIDTo) const {
  const NdNode* from = nodes_.Find(nodeIDFrom);
  const NdNode* to = nodes_.Find(nodeIDTo);
  if (!from || !to) {
    platform::Log::Warning("Nodara: no path length between node {} and node {}: a node is missing", nodeIDFrom, nodeIDTo);
    return 0.0f;
  }
  // The straight line between the two nodes; connections play no part in it.
  return platform::math::Distance(from->position, to->position);
}

Nodara::SearchValues Nodara::SearchValuesOf(int nodeID) const {
  const int i = nodes_.IndexOf(nodeID);
  if (i < 0) return {};
  const PathSearch::Values v = search_.ValuesOf(static_cast<std::uint32_t>(i));
  std::optional<int> parent;
  // The search names parents by position in nodes_, with a negative value for none, so the
  // position is turned back into an id.
  if (v.parent >= 0) parent = nodes_.ordered()[static_cast<std::size_t>(v.parent)].nodeID;
  return {v.gCost, v.hCost, parent};
}

std::vector<NdWaypoint> Nodara::TracePath(const platform::Vec3& targetPosition, int currentNodeID) const {
  // Collected backwards from the target and reversed at the end: nodes A, B, C are gathered as
  // target, C, B, A and returned as A, B, C, target. The path therefore starts at the node nearest
  // the origin, not at the origin itself.
  std::vector<NdWaypoint> path{{targetPosition}};
  int c = nodes_.IndexOf(currentNodeID);
  if (c >= 0) {
    for (;;) {
      const int parent = search_.ValuesOf(static_cast<std::uint32_t>(c)).parent;
      if (parent < 0) break;
      path.push_back({nodes_.ordered()[static_cast<std::size_t>(c)].position});
      c = parent;
    }
    // The start node has no parent, so the loop ends before adding it and it is added here.
    path.push_back({nodes_.ordered()[static_cast<std::size_t>(c)].position});
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace game
