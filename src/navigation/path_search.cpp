/*
 * Runs A* one expansion at a time: Begin seeds the heap with the start node, then each Expand
 * closes the best open node and opens or improves its neighbours. NodeState and the heap point at
 * each other through heapSlot and node, so whatever moves a heap item must also update its node's
 * slot.
 */
#include "navigation/path_search.hpp"

#include <algorithm>

namespace game {

void PathSearch::Begin(const SearchGraph& graph, std::uint32_t start, std::uint32_t target) {
  graph_ = &graph;
  if (state_.size() != graph.size()) {
    state_.assign(graph.size(), NodeState{});
    stamp_ = 0;
  }
  // A new stamp makes every state left by earlier searches count as unreached without clearing it.
  // Stamp 0 means never reached, so when the counter wraps to 0 the states are wiped and counting
  // restarts at 1.
  if (++stamp_ == 0) {
    std::fill(state_.begin(), state_.end(), NodeState{});
    stamp_ = 1;
  }
  heap_.clear();
  nextOrder_ = 0;
  target_ = target;
  current_ = -1;
  expansions_ = 0;
  Touch(start);
  Push(start, 0.0f);
}

PathSearch::NodeState& PathSearch::Touch(std::uint32_t node) {
  NodeState& s = state_[node];
  s.stamp = stamp_;
  s.gCost = 0.0f;
  s.hCost = 0.0f;
  s.parent = -1;
  return s;
}

bool PathSearch::Expand() {
  // Reads the heap's front unchecked, so callers must see OpenEmpty() return false first.
  const std::uint32_t node = heap_.front().node;
  const HeapItem last = heap_.back();
  heap_.pop_back();
  if (!heap_.empty()) {
    heap_.front() = last;
    state_[last.node].heapSlot = 0;
    SiftDown(0);
  }
  NodeState& cur = state_[node];
  cur.heapSlot = kClosed;
  current_ = static_cast<int>(node);
  ++expansions_;
  // The target is tested when expanded, not when first reached, because a cheaper way may still
  // turn up: reached at cost 10, it can drop to 8 while waiting in the heap.
  if (node == target_) return true;

  const SearchGraph& g = *graph_;
  const platform::Vec3& targetPosition = g.positions[target_];
  const float curG = cur.gCost;
  for (std::uint32_t e = g.firstEdge[node], end = g.firstEdge[node + 1]; e < end; ++e) {
    const SearchGraph::Edge edge = g.edges[e];
    NodeState& n = state_[edge.to];
    const float gNew = curG + edge.cost;
    if (n.stamp == stamp_) {
      if (n.heapSlot == kClosed) continue;
      const float f = gNew + n.hCost;
      if (n.gCost + n.hCost > f) {
        n.gCost = gNew;
        n.parent = static_cast<std::int32_t>(node);
        // The f-cost only falls here, so sifting up is enough. The item keeps its order number, so
        // among equal f-costs it still ranks by when it first entered.
        heap_[n.heapSlot].f = f;
        SiftUp(n.heapSlot);
      }
    } else {
      n.stamp = stamp_;
      n.gCost = gNew;
      n.hCost = platform::math::Distance(g.positions[edge.to], targetPosition);
      n.parent = static_cast<std::int32_t>(node);
      Push(edge.to, gNew + n.hCost);
    }
  }
  return false;
}

PathSearch::Values PathSearch::ValuesOf(std::uint32_t node) const {
  if (node >= state_.size() || state_[node].stamp != stamp_ || stamp_ == 0) return {};
  const NodeState& s = state_[node];
  return {s.gCost, s.hCost, s.parent};
}

void PathSearch::Push(std::uint32_t node, float f) {
  heap_.push_back({f, nextOrder_++, node});
  const auto slot = static_cast<std::uint32_t>(heap_.size() - 1);
  state_[node].heapSlot = slot;
  SiftUp(slot);
}

void PathSearch::SiftUp(std::uint32_t slot) {
  const HeapItem item = heap_[slot];
  while (slot > 0) {
    const std::uint32_t parent = (slot - 1) / 2;
    if (!Before(item, heap_[parent])) break;
    heap_[slot] = heap_[parent];
    state_[heap_[slot].node].heapSlot = slot;
    slot = parent;
  }
  heap_[slot] = item;
  state_[item.node].heapSlot = slot;
}

// Carries the item down past each smaller child and writes it once at its final slot; only the
// moved children need new slots on the way.
void PathSearch::SiftDown(std::uint32_t slot) {
  const HeapItem item = heap_[slot];
  const auto size = static_cast<std::uint32_t>(heap_.size());
  for (;;) {
    std::uint32_t child = 2 * slot + 1;
    if (child >= size) break;
    if (child + 1 < size && Before(heap_[child + 1], heap_[child])) ++child;
    if (!Before(heap_[child], item)) break;
    heap_[slot] = heap_[child];
    state_[heap_[slot].node].heapSlot = slot;
    slot = child;
  }
  heap_[slot] = item;
  state_[item.node].heapSlot = slot;
}

}  // namespace game
