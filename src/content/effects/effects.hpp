#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/template.hpp"
#include "platform/math/vector.hpp"
#include "pools/recycle_bin.hpp"

namespace content {

/// Puts a smoking exhaust pipe under `parent` at `local` (pointing backwards); `seed` gives
/// each vehicle's smoke its own random numbers.
void AddExhaust(platform::Engine& engine, platform::Transform& parent, const platform::Vec3& local, std::uint64_t seed);

/// The pooled effects of a drive: "Dust" (a puff off a wheel on dirt) and "Sparks" (a hard
/// crash), each giving itself back after its time-out. Adds their pools to `pools`, parked under `parent`.
void AddEffectPools(std::vector<Orvik::RecycleBin>& pools, platform::Transform* parent);

/// The templates of those effects.
platform::Template DustTemplate();
platform::Template SparksTemplate();

}  // namespace content
