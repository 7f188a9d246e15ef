#pragma once

#include "platform/kits/waypoint_mover.hpp"

namespace game {

/// The waypoint follower of a passenger: when it first starts, a follower marked `penumpang`
/// takes the seat path `waypoint` + `tempatDuduk` of the bus's WaypointManager (on the object
/// tagged "Waypoint"). A seat outside 1 … 10, a tagged object without the manager, or a seat
/// the bus has no path for keeps the path configured on the follower.
class SeatWaypointMover : public platform::WaypointMover {
 protected:
  void BeforeFirstStart() override;
};

}  // namespace game
