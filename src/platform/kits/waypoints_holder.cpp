/*
 * Converts waypoints between world space and the path object's frame: adding uses the transform of
 * that moment, reading the current one, so points follow the object.
 */
#include "platform/kits/waypoints_holder.hpp"

#include "platform/engine/transform.hpp"

namespace platform {

void WaypointsHolder::AddWorldPoint(const Vec3& world, std::string reachCall, std::string leaveCall) {
  waypoints.push_back({transform().InverseTransformPoint(world), std::move(reachCall), std::move(leaveCall)});
}

Vec3 WaypointsHolder::WorldPosition(std::size_t index) const {
  return transform().TransformPoint(waypoints[index].position);
}

}  // namespace platform
