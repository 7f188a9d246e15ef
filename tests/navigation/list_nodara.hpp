#pragma once

#include <optional>
#include <vector>

#include "navigation/nd_node_map.hpp"
#include "navigation/nodara.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace navigation_test {

/// The road graph's request serving written the plain way: open and closed
/// sets as lists with linear scans, every node reset before each search, and
/// the closest node found by scanning all nodes. The differential test holds
/// the real graph to exactly these answers, frames and expansion counts.
class ListNodara : public platform::Behaviour {
 public:
  /// Serves requests on a copy of `source`'s nodes, taken when the first request is served.
  explicit ListNodara(game::Nodara* source) : source_(source) {}

  void PathFind(const platform::Vec3& origin, const platform::Vec3& targetPosition, game::Nodara::Callback callback);
  std::optional<int> ClosestNodeID(const platform::Vec3& position) const;
  void Update() override;

  int pathfindFrameLimit = 200;
  /// Expansions of the last search.
  int lastExpansions = 0;

 private:
  platform::Routine Serve();
  std::vector<game::NdWaypoint> TracePath(const platform::Vec3& targetPosition, int currentNodeID);

  platform::Ref<game::Nodara> source_;
  bool copied_ = false;
  game::NdNodeMap nodes_;
  std::vector<game::NdJob> jobs_;
  bool active_ = false;
  std::vector<int> openNodes_;
  std::vector<int> closedNodes_;
  std::optional<int> currentNodeID_;
};

}  // namespace navigation_test
