#pragma once

#include <memory>
#include <vector>

#include "content/vehicles/vehicle_look.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kits/vehicle_tuning.hpp"
#include "platform/render/material.hpp"

namespace content {

/// A visible wheel's camber node: tilted about its local z by the camber, the tyre and the rim
/// sets on it; it hangs under the wheel model that the wheel collider poses.
struct KitWheel {
  std::size_t axle = 0;
  /// -1 left, +1 right.
  int side = -1;
  platform::Transform* node = nullptr;
};

/// How many body-kit items every vehicle carries per category (the garage prices as many).
inline constexpr int kFrontBumpers = 3;
inline constexpr int kRearBumpers = 3;
inline constexpr int kSideSkirts = 3;
inline constexpr int kRimSets = 4;
inline constexpr int kSpoilers = 3;

/// The body-kit parts of a vehicle as separate objects under the body node `body` (front and
/// rear bumpers, side skirts, spoilers; item 0 the factory part, or nothing for skirts and
/// spoilers), the rim sets on each wheel in the rim paint `rims`, and the components that fit
/// the stored choices when the vehicle is made: T_FrontBumper, T_RearBumper, T_SideSkirt,
/// T_Rings, T_Spoiler and VehicleCamber (its AirSus node is `body`).
void AddVehicleKits(platform::Engine& engine, platform::GameObject& root, platform::Transform& body, const VehicleLook& look,
                    const VehicleFrame& frame, const platform::VehicleTuning& tuning, const std::vector<KitWheel>& wheels,
                    const std::shared_ptr<platform::Material>& rims);

/// Hands the vehicle's VehicleCamber every other part of the body (each child of `root` but the
/// body node and the wheels) to raise with the body node.
void RaiseWithBody(platform::GameObject& root, platform::Transform& body);

}  // namespace content
