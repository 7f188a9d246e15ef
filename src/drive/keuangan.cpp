/*
 * Keeps an in-memory balance and its stored copy in step: additions start from the stored value,
 * deductions from the in-memory one, and both write the result back at once.
 */
#include "drive/keuangan.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/prefs/player_prefs.hpp"

namespace game {
namespace {

constexpr std::string_view kCurrencyKey = "Currency";

}  // namespace

int Keuangan::Saturated(std::int64_t amount) {
  return static_cast<int>(std::clamp<std::int64_t>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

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
  // Widened to 64 bits before the sum, so 2,147,483,000 + 5,000 stops at 2,147,483,647 instead of
  // overflowing int.
  currency = Saturated(static_cast<std::int64_t>(currency) + amount);
  SaveCurrency();
}

void Keuangan::DeductCurrency(int amount) {
  currency = Saturated(static_cast<std::int64_t>(currency) - amount);
  SaveCurrency();
}

void Keuangan::ClearData() {
  // The wipe comes first; after SaveCurrency it would delete the balance just stored.
  platform::PlayerPrefs::DeleteAll();
  currency = startingCurrency;
  SaveCurrency();
}

}  // namespace game
