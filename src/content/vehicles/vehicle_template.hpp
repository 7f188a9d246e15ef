#pragma once

#include <memory>
#include <string>

#include "content/vehicles/vehicle_look.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/template.hpp"
#include "platform/render/material.hpp"
#include "platform/render/texture.hpp"

namespace content {

/// The template of one drivable vehicle: tagged "Player", with a rigid body, chassis box and
/// wheel colliders from the physics preset `preset` (assets/vehicles/<preset>.json), the
/// VehicleController tuned by it, VehicleAudio, the tile-sensor detector SpawnManager, the input
/// adapter CarInput (the chassis box hears the sensors and the arrival marker); its body, turning
/// wheels and the named rig parts are made in code, and the rig components (VehicleLamp,
/// VehicleDoors, VehicleWiper, VehicleView with `carID`) are generated from them.
platform::Template MakeVehicleTemplate(VehicleLook look, std::string preset, int carID = 0);

/// The materials every copy of vehicle `carID` wears, in the showroom and the drive alike: the
/// garage repaints them, and the change holds for the rest of the run.
struct VehicleMaterials {
  std::shared_ptr<platform::Material> body;   // main texture: the livery
  std::shared_ptr<platform::Material> glass;  // main texture: the livery too
  std::shared_ptr<platform::Material> rims;   // colour: the rim paint
  std::shared_ptr<platform::Texture> factoryLivery;
};

/// Those materials of the vehicle with that look and preset (made the first time).
VehicleMaterials MaterialsOf(platform::Engine& engine, const VehicleLook& look, const std::string& preset, int carID);

}  // namespace content
