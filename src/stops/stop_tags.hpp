#pragma once

#include <string_view>

namespace game {

/// Tags of the stops' zone markers and of the bus's seat paths.
inline constexpr std::string_view kTagPenumpang = "Penumpang";
inline constexpr std::string_view kTagPickup = "Pickup";
inline constexpr std::string_view kTagKapal = "Kapal";
inline constexpr std::string_view kTagWaypoint = "Waypoint";

}  // namespace game
