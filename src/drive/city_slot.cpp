/*
 * Converts between slot words, slot numbers and preference keys. The order of kWords is the
 * numbering: index 0, "Satu", is slot 1.
 */
#include "drive/city_slot.hpp"

#include <array>

namespace game {
namespace {

constexpr std::array<std::string_view, 8> kWords{"Satu", "Dua", "Tiga", "Empat", "Lima", "Enam", "Tujuh", "Delapan"};

}  // namespace

std::optional<int> CitySlot::FromWord(std::string_view word) {
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    if (kWords[i] == word) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

std::string_view CitySlot::Word(int slot) {
  // Checked before the cast, since slot 0 would wrap to a huge index.
  if (slot < 1 || slot > static_cast<int>(kWords.size())) return {};
  return kWords[static_cast<std::size_t>(slot - 1)];
}

std::string CitySlot::DisplayNameKey(int n) { return "Kota" + std::to_string(n); }

}  // namespace game
