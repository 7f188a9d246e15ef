#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/vehicles/vehicle_look.hpp"
#include "platform/engine/template.hpp"

namespace content {

/// One entry of the vehicle list: its position is the vehicle's "CarID".
struct VehicleEntry {
  std::string name;
  /// Physics preset, assets/vehicles/<preset>.json.
  std::string preset;
  int price = 0;
  VehicleLook look;
};

/// Reads a vehicle list from JSON text ({"vehicles": [{name, preset, price, style, paint, stripe}]});
/// nothing (and one log line) when the text is not a usable list.
std::optional<std::vector<VehicleEntry>> ParseVehicleList(std::string_view json);

/// The vehicle list of assets/vehicles/list.json, in "CarID" order; the built-in four (city bus,
/// intercity coach, box truck, pickup) when the file is missing or broken.
std::vector<VehicleEntry> VehicleList();

/// The vehicle templates in "CarID" order.
std::vector<platform::Template> VehicleTemplates();

}  // namespace content
