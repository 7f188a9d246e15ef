#pragma once

#include <cstdint>
#include <vector>

#include "navigation/search_graph.hpp"

namespace game {

/// A* over a SearchGraph, one node expansion at a time. Its choices are those
/// of the plain open list: the open node with the lowest f-cost, and among
/// equal f-costs the one that entered the open set first. An indexed binary
/// heap ordered by (f-cost, order of entry) makes the same choice, and a
/// per-search stamp stands in for resetting every node before each search.
class PathSearch {
 public:
  /// The values a node's record would hold during the current search.
  struct Values {
    float gCost = 0.0f;
    float hCost = 0.0f;
    int parent = -1;  // node index, -1 = none
  };

  /// Starts a search from node index `start` to node index `target` of `graph`
  /// (which must outlive the search and stay unchanged during it).
  void Begin(const SearchGraph& graph, std::uint32_t start, std::uint32_t target);
  /// Whether the open set is empty.
  bool OpenEmpty() const { return heap_.empty(); }
  /// Expands the best open node; true when that node is the target.
  bool Expand();
  /// The node expanded last (the target after a successful search), or -1.
  int current() const { return current_; }
  /// The search values of a node (zeros and no parent for nodes this search has not reached).
  Values ValuesOf(std::uint32_t node) const;
  /// Expansions made by the current search.
  std::uint32_t expansions() const { return expansions_; }

 private:
  static constexpr std::uint32_t kClosed = 0xFFFFFFFFu;

  struct NodeState {
    std::uint32_t stamp = 0;
    std::uint32_t heapSlot = 0;  // kClosed once expanded
    float gCost = 0.0f;
    float hCost = 0.0f;
    std::int32_t parent = -1;
  };
  struct HeapItem {
    float f;
    std::uint32_t order;
    std::uint32_t node;
  };

  static bool Before(const HeapItem& a, const HeapItem& b) { return a.f < b.f || (a.f == b.f && a.order < b.order); }
  void Push(std::uint32_t node, float f);
  void SiftUp(std::uint32_t slot);
  void SiftDown(std::uint32_t slot);
  NodeState& Touch(std::uint32_t node);

  const SearchGraph* graph_ = nullptr;
  std::vector<NodeState> state_;
  std::vector<HeapItem> heap_;
  std::uint32_t stamp_ = 0;
  std::uint32_t nextOrder_ = 0;
  std::uint32_t target_ = 0;
  int current_ = -1;
  std::uint32_t expansions_ = 0;
};

}  // namespace game
