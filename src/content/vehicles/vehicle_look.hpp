#pragma once

#include <string>

#include "platform/math/color.hpp"
#include "platform/math/vector.hpp"

namespace content {

/// What kind of body a vehicle has: a long passenger box, or a cab with a cargo part behind it.
enum class BodyStyle { CityBus, Coach, BoxTruck, Pickup };

/// The look of one vehicle model: body shape and paint; the wheels and the chassis size come
/// from its physics preset. Lengths in metres, in the vehicle's own frame (z forward, y up).
struct VehicleLook {
  std::string name;
  BodyStyle style = BodyStyle::CityBus;
  platform::Color paint{1.0f};
  platform::Color stripe{1.0f};
  platform::Color trim{0.15f, 0.15f, 0.16f, 1.0f};
  /// Length of the cab from the front (trucks and pickups; buses are one box).
  float cabLength = 0.0f;
  /// Height of the cab roof above the ground (trucks and pickups).
  float cabHeight = 0.0f;
  /// Strobe lamps: a light bar on the roof and a pair of lamps in the grille.
  bool strobe = false;
};

/// The outline of a vehicle's body in its own frame, taken from the chassis box of its preset.
struct VehicleFrame {
  float halfWidth = 1.0f;
  float bottom = 0.5f;
  float top = 2.0f;
  float front = 2.0f;
  float rear = -2.0f;
  /// Top of the cab (trucks, pickups) or of the whole body (buses).
  float cabTop = 2.0f;
  /// Where the cab ends towards the rear (trucks, pickups); the front for buses.
  float cabRear = 2.0f;
  /// Bottom of the windscreen, and the driver's seat side (+1 right, -1 left).
  float windscreenBottom = 1.2f;
  float driverSide = 1.0f;
};

}  // namespace content
