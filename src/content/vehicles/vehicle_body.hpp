#pragma once

#include <memory>

#include "content/vehicles/vehicle_look.hpp"
#include "platform/kits/vehicle_tuning.hpp"
#include "platform/render/mesh.hpp"

namespace content {

/// The body outline of a look on the chassis box of its preset.
VehicleFrame FrameOf(const VehicleLook& look, const platform::VehicleTuning& tuning);

/// The painted shell of a vehicle, with bumpers and wheel arches, in vertex colours.
std::shared_ptr<platform::Mesh> VehicleBodyMesh(const VehicleLook& look, const platform::VehicleTuning& tuning,
                                                const VehicleFrame& frame);

/// The windscreen and windows of that shell (drawn see-through with "Vehicle/Glass").
std::shared_ptr<platform::Mesh> VehicleGlassMesh(const VehicleLook& look, const platform::VehicleTuning& tuning,
                                                 const VehicleFrame& frame);

}  // namespace content
