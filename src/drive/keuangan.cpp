#include "drive/keuangan.hpp"

#include <cstdint>
#include <string_view>

#include "platform/prefs/player_prefs.hpp"

namespace game {
namespace {

constexpr std::string_view kCurrencyKey = "Currency";

// Both wrap around like the stored 32-bit value instead of overflowing.
int Plus(int balance, int amount) {
  return static_cast<int>(static_cast<std::uint32_t>(balance) + static_cast<std::uint32_t>(amount));
}
int Minus(int balance, int amount) {
  return static_cast<int>(static_cast<std::uint32_t>(balance) - static_cast<std::uint32_t>(amount));
}

}  // namespace

void Keuangan::LoadCurrency() {
  if (!platform::PlayerPrefs::HasKey(kCurrencyKey)) {
    ClearData();
    return;
  }
  currency = platform::PlayerPrefs::GetInt(kCurrencyKey, currency);
}

void Keuangan::SaveCurrency() { platform::PlayerPrefs::SetInt(kCurrencyKey, currency); }

void Keuangan::AddCurrency(int amount) {
  currency = platform::PlayerPrefs::GetInt(kCurrencyKey, currency);
  currency = Plus(currency, amount);
  SaveCurrency();
}

void Keuangan::DeductCurrency(int amount) {
  currency = Minus(currency, amount);
  SaveCurrency();
}

void Keuangan::ClearData() {
  platform::PlayerPrefs::DeleteAll();
  currency = startingCurrency;
  SaveCurrency();
}

}  // namespace game
