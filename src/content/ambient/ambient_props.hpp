#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/math/vector.hpp"
#include "platform/render/material.hpp"

namespace content {

/// The low-poly ambient figures of the tiles, each built under `parent` at a tile-local point
/// facing `yaw` degrees, with its animator and the component that drives it; `seed` gives its
/// random numbers. Cattle, goats, chickens and people switch between "idle", "idle1" and "eat"
/// (people "idle" and "idle1"); a walking cow plays "walk" and "eat", a cyclist "Take 001" and
/// "idle1" along the path through `path` (tile-local points, there and back).
platform::GameObject* BuildCow(platform::Engine& engine, platform::Transform& parent, const platform::Vec3& at, float yaw, std::uint64_t seed);
platform::GameObject* BuildGoat(platform::Engine& engine, platform::Transform& parent, const platform::Vec3& at, float yaw, std::uint64_t seed);
platform::GameObject* BuildChicken(platform::Engine& engine, platform::Transform& parent, const platform::Vec3& at, float yaw, std::uint64_t seed);
platform::GameObject* BuildPerson(platform::Engine& engine, platform::Transform& parent, const platform::Vec3& at, float yaw, std::uint64_t seed);
platform::GameObject* BuildWalkingCow(platform::Engine& engine, platform::Transform& parent, const std::vector<platform::Vec3>& path,
                                      std::uint64_t seed);
platform::GameObject* BuildCyclist(platform::Engine& engine, platform::Transform& parent, const std::vector<platform::Vec3>& path,
                                   std::uint64_t seed);
/// A flag on its pole that waves through its frame meshes.
platform::GameObject* BuildFlag(platform::Engine& engine, platform::Transform& parent, const platform::Vec3& at, float yaw, std::uint64_t seed);
/// A roadside picture board showing one of the stock pictures, chosen at random.
platform::GameObject* BuildPicture(platform::Engine& engine, platform::Transform& parent, const platform::Vec3& at, float yaw, std::uint64_t seed);

}  // namespace content
