#pragma once

#include <string>

namespace app {

/// Stores a route as the route map does: the slot words under "Origin" / "Destination", their
/// numbers under "OriginID" / "DestinationID", and the city names of assets/cities.json under
/// "Kota1" … "Kota8". A profile without a balance gets its starting balance first, as the menu's
/// first frame would give it, so that the route is not cleared with it.
void StoreDriveRoute(const std::string& origin, const std::string& destination);

}  // namespace app
