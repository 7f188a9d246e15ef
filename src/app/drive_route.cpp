/*
 * Puts a route into the profile directly, with no menu involved.
 */
#include "app/drive_route.hpp"

#include "drive/city_names.hpp"
#include "drive/keuangan.hpp"
#include "drive/route_choice.hpp"
#include "platform/files/assets_folder.hpp"

namespace app {

void StoreDriveRoute(const std::string& origin, const std::string& destination) {
  game::Keuangan::LoadCurrency();
  const auto names = game::CityNames::Load(platform::AssetsFolder() / "cities.json");
  // Without loaded city names, an empty list goes in with the route.
  game::RouteChoice::Store(origin, destination, names.value_or(std::vector<std::string>{}));
}

}  // namespace app
