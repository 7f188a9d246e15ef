#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/math/vector.hpp"

namespace platform {

/// One point of a path, in the frame of the path's object, with the operations called
/// on the follower's object on reaching it and on leaving it (empty: none).
struct Waypoint {
  Vec3 position{0.0f};
  std::string reachCall;
  std::string leaveCall;
};

/// A path of waypoints. Points are kept in the path object's own frame, so a path on a
/// moving parent (a bus, a ferry) moves with it.
class WaypointsHolder final : public Component {
 public:
  std::vector<Waypoint> waypoints;

  /// Adds a point given in world space.
  void AddWorldPoint(const Vec3& world, std::string reachCall = {}, std::string leaveCall = {});
  /// The world position of point `index` (index must be valid).
  Vec3 WorldPosition(std::size_t index) const;
  std::size_t size() const { return waypoints.size(); }
};

}  // namespace platform
