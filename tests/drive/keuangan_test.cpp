/*
 * Checks that the balance in memory, Money::currency, and the stored "Currency" key agree after a
 * load, a clear, an add or a deduction. The tests start on an empty in-memory store, seed keys and
 * sometimes the copy in memory, make the call and compare both places. A profile without
 * "Currency" counts as new when it is loaded and starts at 5000.
 */
#include "drive/keuangan.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/prefs/player_prefs.hpp"

namespace {

using Money = game::Keuangan;
using platform::PlayerPrefs;

class Keuangan : public testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::InstallMemoryStore();
    Money::currency = 0;
  }
  void TearDown() override { PlayerPrefs::InstallMemoryStore(); }
};

TEST_F(Keuangan, AProfileHoldingOnlyCurrencyKeepsItsBalance) {
  PlayerPrefs::SetInt("Currency", 1234);
  Money::LoadCurrency();
  EXPECT_EQ(Money::currency, 1234);
  // Loading a stored balance must write nothing else: the size stays 1, and the absent keys read
  // below give their type's default.
  EXPECT_EQ(PlayerPrefs::Current().Size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetString("Origin"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("CarID"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("CamberFL0"), 0.f);
}

TEST_F(Keuangan, DeletingCurrencyClearsTheWholeProfileOnTheNextLoad) {
  PlayerPrefs::SetInt("Currency", 800);
  PlayerPrefs::SetInt("Car0", 3);
  PlayerPrefs::SetString("Origin", "Lima");
  PlayerPrefs::SetFloat("CamberFL0", 2.f);
  Money::LoadCurrency();
  // The missing key alone marks the profile as new, so the next load also drops Car0, Origin and
  // CamberFL0 before it stores 5000.
  PlayerPrefs::DeleteKey("Currency");

  Money::LoadCurrency();
  EXPECT_EQ(Money::currency, 5000);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
  EXPECT_EQ(PlayerPrefs::Current().Size(), 1u);
}

TEST_F(Keuangan, ClearDataLeavesOnlyTheStartingBalance) {
  PlayerPrefs::SetInt("Currency", 12);
  PlayerPrefs::SetString("Gambar3", "/sdcard/bus.png");
  Money::currency = 12;
  Money::ClearData();
  EXPECT_EQ(Money::currency, 5000);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
  EXPECT_EQ(PlayerPrefs::Current().Size(), 1u);
}

TEST_F(Keuangan, AddReloadsTheStoredBalanceAndDeductUsesTheCopyInMemoryBothStoppingAtTheLimits) {
  enum class Op { Add, Deduct };
  struct Case {
    const char* name;
    Op op;
    // nullopt leaves the key out. An add then builds on the copy in memory, 900 + 100 = 1000, and
    // not on the starting 5000.
    std::optional<int> stored;
    int in_memory;
    int amount;
    int expected;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const std::vector<Case> cases = {
      {"add reloads the stored balance", Op::Add, 1200, 900, 500, 1700},
      {"deduct keeps the copy in memory", Op::Deduct, 1200, 900, 200, 700},
      {"deduct below zero", Op::Deduct, 300, 300, 1000, -700},
      {"add to a profile without a balance", Op::Add, std::nullopt, 900, 100, 1000},
      // Sums stop at the 32-bit limits instead of wrapping round to the other sign.
      {"a wage past the largest balance stops there", Op::Add, 2147483500, 0, 500, kMax},
      {"the rewarded 1000 on the largest balance", Op::Add, kMax, 0, 1000, kMax},
      {"a price taken near the smallest balance stops there", Op::Deduct, 0, kMin + 100, 25000, kMin},
      {"a negative amount added near the smallest balance", Op::Add, kMin + 10, 0, -500, kMin},
      {"a negative amount deducted near the largest balance", Op::Deduct, 0, kMax - 10, -500, kMax},
      {"just below the limit is still exact", Op::Add, kMax - 500, 0, 500, kMax},
  };
  // SetUp runs once for the whole table, so each case installs its own store; otherwise the case
  // without a balance would find the previous one's key.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::InstallMemoryStore();
    if (c.stored) PlayerPrefs::SetInt("Currency", *c.stored);
    // Set apart from the stored value to show which one is used: with 1200 stored and 900 in
    // memory, adding 500 gives 1700 but deducting 200 gives 700.
    Money::currency = c.in_memory;

    if (c.op == Op::Add) Money::AddCurrency(c.amount);
    else Money::DeductCurrency(c.amount);
    EXPECT_EQ(Money::currency, c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), c.expected);

    // The next frame's reload shows the same balance, even a negative one.
    Money::LoadCurrency();
    EXPECT_EQ(Money::currency, c.expected);
  }
}

}  // namespace
