#pragma once

#include <cstddef>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class WaypointsHolder;

/// Walks its object along a path of waypoints at `movementSpeed`, facing the way it goes.
/// Enabling the follower starts it; on reaching a waypoint it calls that waypoint's reach
/// operation on its own object, and its leave operation as it moves on (unknown names are
/// ignored). Once the last point is reached it stops, loops, or turns back.
class WaypointMover : public Behaviour {
 public:
  enum class EndMode { Stop, Loop, PingPong };

  /// The path to follow.
  Ref<WaypointsHolder> waypointsHolder;
  float movementSpeed = 1.5f;
  /// Degrees per second the object turns toward its heading (0: at once).
  float rotationSpeed = 360.0f;
  /// Distance at which a waypoint counts as reached.
  float reachDistance = 0.05f;
  /// Only turn about the vertical axis (walkers); false for free flight along the path.
  bool keepUpright = true;
  EndMode endMode = EndMode::Stop;

  /// True while travelling.
  bool inMove = false;
  /// Seat number 1..10 of a passenger.
  int tempatDuduk = 0;
  /// The follower belongs to a passenger.
  bool penumpang = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// The waypoint it is heading for.
  std::size_t targetIndex() const { return target_; }

 protected:
  /// Called once, just before the first start, so that a game follower can pick its path.
  virtual void BeforeFirstStart() {}

 private:
  void Arrive();

  bool started_once_ = false;
  bool finished_ = false;
  std::size_t target_ = 0;
  int direction_ = 1;
  bool left_pending_ = false;
  std::size_t last_reached_ = 0;
};

}  // namespace platform
