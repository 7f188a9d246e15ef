/*
 * Moves the eight city names from a JSON file into the player preferences and matches a text
 * against them. Load reads the file and hands its text to Parse; Store writes the list under the
 * keys CitySlot builds, where CityManager and GameManager look the names up.
 */
#include "drive/city_names.hpp"

#include <nlohmann/json.hpp>

#include "drive/city_slot.hpp"
#include "platform/files/json_limits.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

std::optional<std::vector<std::string>> CityNames::Parse(std::string_view text, const std::filesystem::path& path) {
  const nlohmann::json json = platform::ParseJsonWithinLimits(text, path.string());
  // Indexing a const json by a missing key is undefined, so contains is asked first.
  const nlohmann::json* cities = json.is_object() && json.contains("cities") ? &json["cities"] : nullptr;
  if (!cities || !cities->is_array() || cities->size() != CityNames::kCount) {
    platform::Log::Warning("City list '{}' needs \"cities\": eight names", path.string());
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const nlohmann::json& city : *cities) {
    if (!city.is_string()) {
      platform::Log::Warning("City list '{}' needs \"cities\": eight names", path.string());
      return std::nullopt;
    }
    names.push_back(city.get<std::string>());
  }
  return names;
}

std::optional<std::vector<std::string>> CityNames::Load(const std::filesystem::path& path) {
  std::optional<std::string> text = platform::ReadJsonFile(path);
  // Each menu load reads the list: an unchanged file is not parsed again, so a broken one is
  // reported once.
  struct Read {
    std::filesystem::path path;
    std::optional<std::string> text;  // nothing: the file could not be read
    std::optional<std::vector<std::string>> names;
  };
  static std::optional<Read> last;
  // A failed read is remembered too, so a file that stays missing warns once; a changed path or
  // text is parsed anew.
  if (last && last->path == path && last->text == text) return last->names;
  std::optional<std::vector<std::string>> names;
  if (text) names = Parse(*text, path);
  else platform::Log::Warning("City list '{}' cannot be read", path.string());
  last = Read{path, std::move(text), names};
  return names;
}

std::optional<int> CityNames::SlotOf(std::string_view text, const std::vector<std::string>& names) {
  // Folds only A to Z, so bytes outside ASCII must match exactly.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < names.size() && i < kCount; ++i) {
    const std::string& name = names[i];
    // Equal sizes keep text[k] in range below; an empty name matches nothing, not even an empty
    // text.
    if (name.size() != text.size() || name.empty()) continue;
    bool same = true;
    for (std::size_t k = 0; k < name.size() && same; ++k) same = lower(name[k]) == lower(text[k]);
    // Index 0 is slot 1, and of two equal names the lower slot wins.
    if (same) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

void CityNames::Store(const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size() && i < kCount; ++i) {
    platform::PlayerPrefs::SetString(CitySlot::DisplayNameKey(static_cast<int>(i) + 1), names[i]);
  }
}

}  // namespace game
