/*
 * Writes the chosen route to the stored preferences in one call, city names first; each slot
 * number is derived here from its word, so the two are replaced together.
 */
#include "drive/route_choice.hpp"

#include "drive/city_names.hpp"
#include "drive/city_slot.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

void RouteChoice::Store(std::string_view origin, std::string_view destination, const std::vector<std::string>& cityNames) {
  using platform::PlayerPrefs;
  CityNames::Store(cityNames);
  PlayerPrefs::SetString("Origin", origin);
  PlayerPrefs::SetInt("OriginID", CitySlot::FromWord(origin).value_or(0));
  PlayerPrefs::SetString("Destination", destination);
  PlayerPrefs::SetInt("DestinationID", CitySlot::FromWord(destination).value_or(0));
}

}  // namespace game
