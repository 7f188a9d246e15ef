#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The eight city slots, addressed by ordinal word ("Satu" … "Delapan"), by number 1 … 8
/// and by display-name key ("Kota1" … "Kota8"). City N lies in tile N.
class CitySlot {
 public:
  /// The slot number of a slot word, compared exactly; nothing for any other text.
  static std::optional<int> FromWord(std::string_view word);
  /// The slot word of a number 1 … 8; empty for any other number.
  static std::string_view Word(int slot);
  /// The display-name key "Kota" + n (any n, so tile 1's previous city reads "Kota0").
  static std::string DisplayNameKey(int n);
};

}  // namespace game
