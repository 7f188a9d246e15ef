#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vector.hpp"

namespace game {

/// Nearest-point lookup over a fixed list of points (a k-d tree with small
/// buckets). It answers exactly as a scan of the list that keeps the first
/// point at the smallest distance: ties go to the earliest point in the list.
class ClosestNodeIndex {
 public:
  /// Indexes `points`; their order is the tie-breaking order.
  void Build(const std::vector<platform::Vec3>& points);
  /// The place in the list of the point nearest to `position`, or -1 for an empty list.
  int Closest(const platform::Vec3& position) const;
  bool empty() const { return points_.empty(); }

 private:
  struct Cell {
    platform::Vec3 lo;
    platform::Vec3 hi;
    std::uint32_t begin;  // range of order_ for a leaf
    std::uint32_t end;
    std::int32_t left = -1;  // children; -1 for a leaf
    std::int32_t right = -1;
  };

  std::int32_t BuildCell(std::uint32_t begin, std::uint32_t end);
  void Search(std::int32_t cell, const platform::Vec3& position, float& bestDistance, std::uint32_t& best) const;

  std::vector<platform::Vec3> points_;  // in tree order
  std::vector<std::uint32_t> order_;   // list index of each point in tree order
  std::vector<Cell> cells_;
};

}  // namespace game
