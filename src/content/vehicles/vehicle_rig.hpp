#pragma once

#include <memory>

#include "content/vehicles/vehicle_look.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/material.hpp"

namespace content {

/// Adds the parts later controls find by name under `root`: the "Dummy" placeholder, the lamp
/// surfaces ("Lampu_Depan", "Lampu_Belakang", "Lampu_Reting_Kanan", "Lampu_Reting_Kiri", and on
/// buses the second set "LampuBelakangG", "LampuRetingKananG", "LampuRetingKiriG"), the light
/// objects ("LampuDepan", "LampuBelakang", "LampuJauh", "Reting"), the door hinges of the look
/// ("Pintu_Kiri", "Pintu_Kanan", "Pintu_Mesin", "Pintu_Bagasi"), the wipers ("Wiper" with
/// "wiper-kiri", "wiper-kanan", "wiper_Suara"), the cabin wheel "Setir", the mirror set "SpionSet"
/// and the driver's eye point "CameraSopir". The painted door leaves wear `livery`, the body's.
void AddVehicleRig(platform::Engine& engine, platform::GameObject& root, const VehicleLook& look, const VehicleFrame& frame,
                   const std::shared_ptr<platform::Material>& livery);

}  // namespace content
