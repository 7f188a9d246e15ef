#pragma once

#include <cstdint>

namespace game {

/// The player's money, kept under "Currency" in the profile store. `currency` is the in-memory
/// copy that the scenes refresh with LoadCurrency() every frame. The balance is not checked, so a
/// deduction may leave it negative (callers check the balance before charging); sums stop at the
/// 32-bit limits instead of wrapping round, so a rich player never becomes a debtor.
class Keuangan {
 public:
  /// Balance given to a new or cleared profile.
  static inline int startingCurrency = 5000;
  /// In-memory copy of the balance (tests may set it directly).
  static inline int currency = 0;

  /// Reads the balance; a profile without "Currency" is cleared and given the starting balance.
  static void LoadCurrency();
  /// Stores `currency` under "Currency".
  static void SaveCurrency();
  /// Reloads the stored balance, adds `amount` and stores it.
  static void AddCurrency(int amount);
  /// Takes `amount` from the in-memory balance without reloading, and stores it.
  static void DeductCurrency(int amount);
  /// Deletes every profile key and stores the starting balance.
  static void ClearData();

  /// `amount` held to the range of a stored balance: every sum of money goes through this.
  static int Saturated(std::int64_t amount);
};

}  // namespace game
