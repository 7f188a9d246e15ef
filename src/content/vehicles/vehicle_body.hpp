#pragma once

#include <memory>

#include "content/vehicles/vehicle_look.hpp"
#include "platform/kits/vehicle_tuning.hpp"
#include "platform/render/mesh.hpp"

namespace content {

/// The body outline of a look on the chassis box of its preset.
VehicleFrame FrameOf(const VehicleLook& look, const platform::VehicleTuning& tuning);

/// The shell of a vehicle that is not painted (bumpers, trim, the inside, grilles), in vertex
/// colours.
std::shared_ptr<platform::Mesh> VehicleBodyMesh(const VehicleLook& look, const platform::VehicleTuning& tuning,
                                                const VehicleFrame& frame);

/// The painted shell, white, its texture coordinates laid out for a livery (livery_atlas.hpp).
std::shared_ptr<platform::Mesh> VehiclePaintMesh(const VehicleLook& look, const platform::VehicleTuning& tuning,
                                                 const VehicleFrame& frame);

/// The windscreen and windows of that shell (drawn see-through), sampling the livery's glass patch.
std::shared_ptr<platform::Mesh> VehicleGlassMesh(const VehicleLook& look, const platform::VehicleTuning& tuning,
                                                 const VehicleFrame& frame);

}  // namespace content
