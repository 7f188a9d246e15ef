#include "drive/city_names.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "drive/city_slot.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

std::optional<std::vector<std::string>> CityNames::Load(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) {
    platform::Log::WarningOnce("City list '{}' cannot be read", path.string());
    return std::nullopt;
  }
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  const nlohmann::json* cities = json.is_object() && json.contains("cities") ? &json["cities"] : nullptr;
  if (!cities || !cities->is_array() || cities->size() != kCount) {
    platform::Log::WarningOnce("City list '{}' needs \"cities\": eight names", path.string());
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const nlohmann::json& city : *cities) {
    if (!city.is_string()) {
      platform::Log::WarningOnce("City list '{}' needs \"cities\": eight names", path.string());
      return std::nullopt;
    }
    names.push_back(city.get<std::string>());
  }
  return names;
}

void CityNames::Store(const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size() && i < kCount; ++i) {
    platform::PlayerPrefs::SetString(CitySlot::DisplayNameKey(static_cast<int>(i) + 1), names[i]);
  }
}

}  // namespace game
