#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vector.hpp"
#include "platform/render/image.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace content {

/// A named child at a local position; with a mesh it gets a renderer drawing it with `material`.
platform::GameObject* AddVehiclePart(platform::Engine& engine, std::string name, platform::Transform& parent,
                                     const platform::Vec3& localPosition, std::shared_ptr<platform::Mesh> mesh = nullptr,
                                     std::shared_ptr<platform::Material> material = nullptr);

/// The shared vehicle material of that name: "Vehicle/Body" (vertex colours), "Vehicle/Glass", and
/// the lamp materials "LampuMati", "LampuKuning", "LampuMerah", "LampuPutih", "LampuStroboOff",
/// "LampuStroboOn" (the lit ones emissive).
std::shared_ptr<platform::Material> VehicleMaterial(platform::Engine& engine, std::string_view name);

/// The body material of vehicle `carID`, worn by every copy of it in the showroom and the drive
/// alike: its main texture is the livery (the factory one from `factoryLivery` until the
/// garage changes it, for the rest of the run).
std::shared_ptr<platform::Material> VehicleBodyMaterial(platform::Engine& engine, int carID,
                                                        const std::function<platform::Image()>& factoryLivery);
/// The glass material of vehicle `carID`: see-through, its main texture the livery too (the
/// windows sample only its pale glass patch).
std::shared_ptr<platform::Material> VehicleGlassMaterial(platform::Engine& engine, int carID);
/// The rim material of vehicle `carID`: silver until the garage paints it.
std::shared_ptr<platform::Material> VehicleRimMaterial(platform::Engine& engine, int carID);
/// The factory livery of vehicle `carID` (what the body wore at first), or nullptr before the
/// vehicle was first made.
std::shared_ptr<platform::Texture> VehicleFactoryLivery(platform::Engine& engine, int carID);

/// A box mesh cached under `name`, centred on the part's origin.
std::shared_ptr<platform::Mesh> VehicleBoxMesh(platform::Engine& engine, const std::string& name,
                                               const platform::Vec3& size, const platform::Color& color = platform::Color(1.0f));

}  // namespace content
