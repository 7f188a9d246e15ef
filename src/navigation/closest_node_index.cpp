/*
 * Finds the nearest of a fixed set of points through a tree of bounding boxes. Build arranges list
 * indices in order_ by splitting cells at the median of their longest side, then lays points_ out
 * the same way, so entry i of both means the same point. Closest descends from cell 0, nearer
 * child first, and skips boxes that cannot hold a better point. Queries only read the tree, so a
 * changed list needs a new Build.
 */
#include "navigation/closest_node_index.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace game {
namespace {

constexpr std::uint32_t kBucket = 8;

// Squared distance from a point to a box, shrunk a little so that rounding
// can never make the box look farther than a point inside it.
float LowerBoundSquared(const platform::Vec3& p, const platform::Vec3& lo, const platform::Vec3& hi) {
  float sum = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // Stays 0 while the point lies between the box's two faces on this axis, so a point inside the
    // box gets a bound of 0.
    float d = 0.0f;
    if (p[axis] < lo[axis]) {
      d = lo[axis] - p[axis];
    } else if (p[axis] > hi[axis]) {
      d = p[axis] - hi[axis];
    }
    sum += d * d;
  }
  return sum * (1.0f - 1e-5f);
}

}  // namespace

void ClosestNodeIndex::Build(const std::vector<platform::Vec3>& points) {
  order_.resize(points.size());
  std::iota(order_.begin(), order_.end(), 0u);
  // Kept in list order while the cells are built, because BuildCell looks points up through
  // order_; the tree order is put in afterwards.
  points_ = points;
  cells_.clear();
  if (points.empty()) return;
  cells_.reserve(2 * points.size() / kBucket + 2);
  BuildCell(0, static_cast<std::uint32_t>(points.size()));
  // Points in tree order, so that a leaf reads one contiguous run.
  for (std::size_t i = 0; i < order_.size(); ++i) points_[i] = points[order_[i]];
}

std::int32_t ClosestNodeIndex::BuildCell(std::uint32_t begin, std::uint32_t end) {
  platform::Vec3 lo(INFINITY), hi(-INFINITY);
  for (std::uint32_t i = begin; i < end; ++i) {
    lo = glm::min(lo, points_[order_[i]]);
    hi = glm::max(hi, points_[order_[i]]);
  }
  // Taken before the children are added, which makes the root cell 0, where Closest starts.
  const auto index = static_cast<std::int32_t>(cells_.size());
  cells_.push_back({lo, hi, begin, end});
  if (end - begin <= kBucket) return index;
  const platform::Vec3 extent = hi - lo;
  int axis = 0;
  if (extent.y > extent[axis]) axis = 1;
  if (extent.z > extent[axis]) axis = 2;
  // Splitting by count leaves both halves non-empty (9 points give 4 and 5), so the recursion ends
  // even when all points coincide.
  const std::uint32_t mid = begin + (end - begin) / 2;
  std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                   [&](std::uint32_t a, std::uint32_t b) { return points_[a][axis] < points_[b][axis]; });
  const std::int32_t left = BuildCell(begin, mid);
  const std::int32_t right = BuildCell(mid, end);
  // Addressed by index because the recursive calls append to cells_ and may move its storage,
  // which would leave an earlier reference dangling.
  cells_[static_cast<std::size_t>(index)].left = left;
  cells_[static_cast<std::size_t>(index)].right = right;
  return index;
}

int ClosestNodeIndex::Closest(const platform::Vec3& position) const {
  if (points_.empty()) return -1;
  float bestDistance = INFINITY;
  // Marks that no point has been taken yet. A NaN coordinate makes the distance comparisons false,
  // so the marker stays and the answer is -1.
  std::uint32_t best = 0xFFFFFFFFu;
  Search(0, position, bestDistance, best);
  return best == 0xFFFFFFFFu ? -1 : static_cast<int>(best);
}

void ClosestNodeIndex::Search(std::int32_t cellIndex, const platform::Vec3& position, float& bestDistance,
                              std::uint32_t& best) const {
  const Cell& cell = cells_[static_cast<std::size_t>(cellIndex)];
  // The comparison is strict: a box exactly at the best distance may still hold an equally near
  // point with a lower list index.
  if (best != 0xFFFFFFFFu && LowerBoundSquared(position, cell.lo, cell.hi) > bestDistance * bestDistance) return;
  if (cell.left < 0) {
    for (std::uint32_t i = cell.begin; i < cell.end; ++i) {
      // The same distance the plain scan works out, compared the same way.
      const float d = platform::math::Distance(position, points_[i]);
      const std::uint32_t listIndex = order_[i];
      if (d < bestDistance || (d == bestDistance && listIndex < best)) {
        bestDistance = d;
        best = listIndex;
      }
    }
    return;
  }
  const Cell& l = cells_[static_cast<std::size_t>(cell.left)];
  const Cell& r = cells_[static_cast<std::size_t>(cell.right)];
  const bool leftFirst = LowerBoundSquared(position, l.lo, l.hi) <= LowerBoundSquared(position, r.lo, r.hi);
  Search(leftFirst ? cell.left : cell.right, position, bestDistance, best);
  Search(leftFirst ? cell.right : cell.left, position, bestDistance, best);
}

}  // namespace game
