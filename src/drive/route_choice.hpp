#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The route as the route map leaves it in the profile for the drive scene.
class RouteChoice {
 public:
  /// Stores the slot words under "Origin" / "Destination", their numbers under "OriginID" /
  /// "DestinationID" (0 for a word that is no slot) and the city names under "Kota1" … "Kota8".
  static void Store(std::string_view origin, std::string_view destination, const std::vector<std::string>& cityNames);
};

}  // namespace game
