#pragma once

#include <string>

#include "content/vehicles/vehicle_look.hpp"
#include "platform/engine/template.hpp"

namespace content {

/// The template of one drivable vehicle: tagged "Player", with a rigid body, chassis box and
/// wheel colliders from the physics preset `preset` (assets/vehicles/<preset>.json), the
/// VehicleController tuned by it, VehicleAudio, the tile-sensor detector SpawnManager, the input
/// adapter CarInput (the chassis box hears the sensors and the arrival marker); its body, turning
/// wheels and the named rig parts are made in code, and the rig components (VehicleLamp,
/// VehicleDoors, VehicleWiper, VehicleView with `carID`) are generated from them.
platform::Template MakeVehicleTemplate(VehicleLook look, std::string preset, int carID = 0);

}  // namespace content
