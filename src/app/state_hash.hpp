#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/engine.hpp"

namespace app {

/// A 64-bit digest of the state a run ends in: every rigid body's position, rotation, velocity
/// and angular velocity (in scene order), the profile's keys and values (in key order), the
/// money and the frame count. Two runs that end alike give the same digest.
std::uint64_t StateHash(const platform::Engine& engine);

/// The digest as 16 lowercase hex digits.
std::string StateHashText(std::uint64_t hash);

}  // namespace app
