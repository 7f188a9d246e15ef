#pragma once

#include "content/vehicles/vehicle_look.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/kits/vehicle_tuning.hpp"

namespace content {

/// Top of the speed scale of every vehicle's dials, in km/h.
inline constexpr float kDialMaxSpeed = 140.0f;
/// Needle angles (degrees, 0 up, anticlockwise) at the start and the end of both scales: from
/// down-left round over the top to down-right, as a driver expects a dial to read.
inline constexpr float kDialStartAngle = 495.0f;
inline constexpr float kDialEndAngle = 225.0f;

/// The top of the rev scale for an engine that revs to `maxRpm`: the next whole thousand.
float DialMaxRpm(float maxRpm);

/// The extras of a player vehicle, added under `root` after its rig: the speed and rev dials on
/// the dashboard ("Dashboard", with needles "JarumSpeed" and "JarumRPM" and a SpeedoMeter), the
/// driver figure in the seat ("Sopir", whose arms follow the steering), the winch on the front
/// ("Winch", with its cable), and a rut presser on every wheel.
void AddVehicleExtras(platform::Engine& engine, platform::GameObject& root, const VehicleLook& look,
                      const VehicleFrame& frame, const platform::VehicleTuning& tuning);

}  // namespace content
