#pragma once

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/services/house_ad_network.hpp"

namespace content {

/// The house ads: a poster of each vehicle of the list, and one of each in a new livery, in turn.
std::vector<platform::HouseAdCreative> HouseAdCreatives();

/// Registers the posters' pictures with `engine` (drawn when first shown).
void RegisterHouseAdPosters(platform::Engine& engine);

}  // namespace content
