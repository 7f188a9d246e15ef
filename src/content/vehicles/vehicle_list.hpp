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
  /// Price in money; kNotForSale when the list's price was refused.
  int price = 0;
  VehicleLook look;
};

/// The price of a vehicle whose listed price could not be used (the showroom takes any negative
/// price as not for sale).
inline constexpr int kNotForSale = -1;

/// Reads a vehicle list from JSON text ({"vehicles": [{name, preset, price, style, paint, stripe, strobe}]});
/// nothing (and one log line) when the text is not a usable list. A vehicle whose price is missing,
/// not a whole number or outside 0 … 2147483647 keeps its place at kNotForSale, with an error
/// naming `source` (the file) and the vehicle.
std::optional<std::vector<VehicleEntry>> ParseVehicleList(std::string_view json,
                                                          std::string_view source = "The vehicle list");

/// The vehicle list of assets/vehicles/list.json, in "CarID" order; the built-in four (city bus,
/// intercity coach, box truck, pickup) when the file is missing or broken.
std::vector<VehicleEntry> VehicleList();

/// The vehicle templates in "CarID" order.
std::vector<platform::Template> VehicleTemplates();

}  // namespace content
