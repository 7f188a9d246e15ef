/*
 * Looks up seat paths, hands out seats and mirrors the paths for the door side. Path is the single
 * mapping from seat number to member; counting paths, taking a seat and mirroring go through it,
 * so a seat without a path is skipped. Seats count from 1, while the taken flags are indexed from
 * 0.
 */
#include "stops/waypoint_manager.hpp"

namespace game {

platform::WaypointsHolder* WaypointManager::Path(int seat) const {
  switch (seat) {
    case 1: return waypoint1.get();
    case 2: return waypoint2.get();
    case 3: return waypoint3.get();
    case 4: return waypoint4.get();
    case 5: return waypoint5.get();
    case 6: return waypoint6.get();
    case 7: return waypoint7.get();
    case 8: return waypoint8.get();
    case 9: return waypoint9.get();
    case 10: return waypoint10.get();
    default: return nullptr;
  }
}

int WaypointManager::SeatCount() const {
  int count = 0;
  for (int seat = 1; seat <= kSeats; ++seat) count += Path(seat) ? 1 : 0;
  return count;
}

int WaypointManager::TakeSeat() {
  for (int seat = 1; seat <= kSeats; ++seat) {
    bool& taken = taken_[static_cast<std::size_t>(seat - 1)];
    if (!taken && Path(seat)) {
      taken = true;
      return seat;
    }
  }
  return 0;
}

int WaypointManager::SeatsTaken() const {
  int count = 0;
  for (const bool taken : taken_) count += taken ? 1 : 0;
  return count;
}

void WaypointManager::DoorSide(float side) {
  const float wanted = side >= 0.0f ? 1.0f : -1.0f;
  // Mirroring negates x relative to the current state, so a repeated call for the same side must
  // stop here or it would flip the paths back. A side of 0 counts as +1.
  if (wanted == door_side_) return;
  door_side_ = wanted;
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (platform::WaypointsHolder* path = Path(seat)) {
      for (platform::Waypoint& point : path->waypoints) point.position.x = -point.position.x;
    }
  }
}

}  // namespace game
