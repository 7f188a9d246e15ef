#pragma once

#include "content/vehicles/vehicle_look.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace content {

/// Seats on a bus (two rows along the aisle, up to ten) with one seat path each from the
/// kerb-side door, on an object tagged "Waypoint" with its WaypointManager; the passenger
/// detector with the point boarded passengers ride on. On trucks and the pickup: the cargo
/// detector and its anchor "Muatan" with a first load on it (an empty pallet).
void AddVehicleStopParts(platform::Engine& engine, platform::GameObject& root, const VehicleLook& look,
                         const VehicleFrame& frame);

}  // namespace content
