#pragma once

#include <array>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kits/waypoints_holder.hpp"

namespace game {

/// On the object tagged "Waypoint" in the player's bus: one path per seat, from the door to the
/// seat, in the bus's own frame so that they move with it; and which seats are taken.
class WaypointManager : public platform::Component {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;

  /// The most seats a bus has paths for.
  static constexpr int kSeats = 10;

  Ref<platform::WaypointsHolder> waypoint1, waypoint2, waypoint3, waypoint4, waypoint5, waypoint6, waypoint7,
      waypoint8, waypoint9, waypoint10;

  /// The path of seat 1 … 10, or nothing (outside 1 … 10, or no path for that seat).
  platform::WaypointsHolder* Path(int seat) const;
  /// Seats that have a path.
  int SeatCount() const;
  /// Takes the lowest free seat that has a path and returns its number; 0 when the bus is full.
  int TakeSeat();
  /// Seats taken so far.
  int SeatsTaken() const;
  /// Puts the door end of every seat path on side -1 (left) or +1 (right) of the bus: the paths
  /// are mirrored across the bus's middle when the kerb is on the other side.
  void DoorSide(float side);
  float doorSide() const { return door_side_; }

 private:
  std::array<bool, kSeats> taken_{};
  float door_side_ = -1.0f;
};

}  // namespace game
