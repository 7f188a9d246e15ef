#pragma once

#include <limits>
#include <optional>

#include "drive/lajur_traffic.hpp"
#include "drive/road_centre_line.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector.hpp"

namespace game {

class GameManager;

/// Where and how a rescued vehicle stands.
struct RescuePose {
  platform::Vec3 position;
  platform::Quat rotation;
};

/// What a rescue needs to know of the drive to put the vehicle back on the road.
struct RescueRoute {
  /// The road's centre line at a world x; nothing where there is no road.
  RoadCentreLine centreLine;
  /// Direction of travel along x from origin to destination: +1 east, −1 west.
  float direction = 1.0f;
  LajurTraffic side = LajurTraffic::LajurKiri;
  /// World x of the arrival marker, when the drive has one.
  std::optional<float> finishX;
  /// The stretch of x where a vehicle may be put down: inside the loaded tile, clear of its
  /// sensors and end barriers.
  float minX = -std::numeric_limits<float>::infinity();
  float maxX = std::numeric_limits<float>::infinity();
};

/// The rescue point for a vehicle at `vehicle`: on the middle of the lane for the route's
/// direction, about `kRescueBack` metres along the road behind the centre-line point nearest to the
/// vehicle (never further along than the vehicle itself), at least `kArrivalClearance` from the
/// arrival marker, clamped into the route's stretch, facing the route's direction along the
/// road. Nothing when no road is found near the vehicle.
std::optional<RescuePose> RescuePointFor(const RescueRoute& route, const platform::Vec3& vehicle);

/// Distance along the road behind the nearest point, in metres.
inline constexpr float kRescueBack = 20.0f;
/// Distance of a lane's middle from the centre line.
inline constexpr float kRescueLaneOffset = 2.0f;
/// Height of the vehicle's origin above the road, as at the spawn and entry points.
inline constexpr float kRescueLift = 1.0f;
/// Nearest distance along x to the arrival marker (its zone, and the vehicle's length, stay clear).
inline constexpr float kArrivalClearance = 20.0f;
/// Nearest distance along x to a tile's sensors and end barriers.
inline constexpr float kTileEndClearance = 15.0f;
/// How far either side along x the nearest road point is looked for.
inline constexpr float kRoadSearch = 120.0f;

/// The route of the drive `manager` runs: its centre line, the direction from the origin's
/// spawn point to the arrival marker, its lane side and the stretch of its current tile.
RescueRoute RescueRouteOf(const GameManager& manager);

/// Moves the current tile's crane point (`manager.Crane`) onto the road behind the vehicle
/// for a rescue; where no road is found it goes back to where the tile put it. The tile's
/// authored place is kept on the crane point's object the first time it is moved.
void PlaceCraneForRescue(GameManager& manager);

}  // namespace game
