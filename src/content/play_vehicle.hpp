#pragma once

#include <vector>

#include "platform/engine/template.hpp"

namespace content {

/// The vehicle templates of the drive, in "CarID" order. For now one bus on the physics kit
/// (tagged "Player", with its audio component, the tile-sensor detector and the input adapter)
/// until the vehicle templates take its place.
std::vector<platform::Template> PlayVehicleTemplates();

}  // namespace content
