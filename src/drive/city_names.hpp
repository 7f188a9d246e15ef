#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The display names of the eight city slots, from a JSON file {"cities": [eight strings]}.
class CityNames {
 public:
  static constexpr std::size_t kCount = 8;
  /// The eight names in slot order, or nothing (with one log line) when the file is missing or malformed.
  static std::optional<std::vector<std::string>> Load(const std::filesystem::path& path);
  /// The same, from the text of such a file (`path` names it in the log).
  static std::optional<std::vector<std::string>> Parse(std::string_view text, const std::filesystem::path& path);
  /// The slot (1 … 8) of the name equal to `text` but for the case of ASCII letters; nothing when none is.
  static std::optional<int> SlotOf(std::string_view text, const std::vector<std::string>& names);
  /// Stores them under "Kota1" … "Kota8", as the route map does.
  static void Store(const std::vector<std::string>& names);
};

}  // namespace game
