#pragma once

namespace game {

/// The player's money, kept under "Currency" in the profile store. `currency` is the in-memory
/// copy that the scenes refresh with LoadCurrency() every frame; no range is checked, so a
/// deduction may leave a negative balance (callers check the balance before charging).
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
};

}  // namespace game
