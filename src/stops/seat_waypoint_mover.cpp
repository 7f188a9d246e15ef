#include "stops/seat_waypoint_mover.hpp"

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "stops/stop_tags.hpp"
#include "stops/waypoint_manager.hpp"

namespace game {

void SeatWaypointMover::BeforeFirstStart() {
  if (!penumpang) return;
  platform::GameObject* holder = engine().FindWithTag(kTagWaypoint);
  if (!holder) {
    platform::Log::Error("Passenger '{}' starts walking with no object tagged \"Waypoint\" in the scene; give the bus its "
                         "seat paths before passengers board. It keeps its own path", name());
    return;
  }
  const WaypointManager* seats = holder->GetComponent<WaypointManager>();
  if (!seats || tempatDuduk < 1 || tempatDuduk > WaypointManager::kSeats) return;
  // A seat the bus has no path for keeps the configured path rather than leaving none.
  if (platform::WaypointsHolder* path = seats->Path(tempatDuduk)) waypointsHolder = path;
}

}  // namespace game
