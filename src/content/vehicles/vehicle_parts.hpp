#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vector.hpp"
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

/// A box mesh cached under `name`, centred on the part's origin.
std::shared_ptr<platform::Mesh> VehicleBoxMesh(platform::Engine& engine, const std::string& name,
                                               const platform::Vec3& size, const platform::Color& color = platform::Color(1.0f));

}  // namespace content
