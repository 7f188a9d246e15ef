#pragma once

#include <functional>
#include <optional>

#include "platform/math/vector.hpp"

namespace game {

/// Where the road's centre runs: the centre point at a world x (the road runs along x), or
/// nothing where there is no road.
using RoadCentreLine = std::function<std::optional<platform::Vec3>(float worldX)>;

}  // namespace game
