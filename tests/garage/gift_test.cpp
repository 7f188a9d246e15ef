/*
 * Checks the wait for new gifts against a faked wall clock, and the gift button's own count. The
 * countdown runs when no gifts are left: the first call stores an end time in PlayerPrefs, later
 * calls show what remains, and the call that reaches the end gives two gifts and removes the key.
 * The time must be moved through At(), which sets the clock before updating the display.
 */
#include <gtest/gtest.h>

#include "garage/gift_manager.hpp"
#include "garage/menu_manager.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/services/wall_clock.hpp"
#include "platform/ui/text.hpp"
#include "support/headless_engine.hpp"

namespace {

using platform::PlayerPrefs;

// 2026-12-25 00:00:00 local time stands for "midnight"; only differences matter.
constexpr long long kMidnight = 1'798'156'800;
constexpr long long kHour = 3600;

class GiftCountdown : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    PlayerPrefs::InstallMemoryStore();
    platform::GameObject* object = engine.CreateGameObject("MenuManager");
    menu = object->AddComponent<game::MenuManager>();
    menu->tampilJam = engine.CreateGameObject("TampilJam")->AddComponent<platform::ui::Text>();
    // No gifts left is the state in which the countdown runs.
    menu->counter = 0;
  }
  // The fake clock is shared by the process, so an empty function takes it off again.
  void TearDown() override { platform::WallClock::Set({}); }

  // Sets the clock to `seconds` after midnight and updates the countdown; returns the display.
  std::string At(long long seconds) {
    platform::WallClock::Set([seconds] {
      // The second value is the time of day. Adding a day between the two remainders keeps it in 0
      // to 86399 even before midnight: -60 gives 86340.
      return platform::WallTime{kMidnight + seconds, static_cast<int>(((seconds % 86400) + 86400) % 86400)};
    });
    menu->getSecondsLeft();
    return menu->tampilJam->text;
  }

  game::MenuManager* menu = nullptr;
};

TEST_F(GiftCountdown, FirstCallStoresTheEndHalfAnHourAheadAndShowsTheTimeLeft) {
  // The display starts one second under the half hour, so it reaches 00:00 at 10:29:59, not at
  // 10:30.
  EXPECT_EQ(At(10 * kHour), "29:59");
  EXPECT_TRUE(PlayerPrefs::HasKey("TargetTime"));
  EXPECT_EQ(menu->counter, 0);
  EXPECT_EQ(At(10 * kHour + 29 * 60 + 59), "00:00");
  EXPECT_EQ(menu->counter, 2) << "the gifts are back";
  EXPECT_FALSE(PlayerPrefs::HasKey("TargetTime"));
  EXPECT_EQ(At(10 * kHour + 40 * 60), "00:00") << "with the gifts back later calls change nothing";
}

TEST_F(GiftCountdown, RunsAcrossMidnight) {
  // Started at 23:45 it ends at 00:15 the next day, not at once.
  EXPECT_EQ(At(23 * kHour + 45 * 60), "29:59");
  EXPECT_EQ(menu->counter, 0);
  // 25 minutes after the start, 29:59 has become 04:59.
  EXPECT_EQ(At(24 * kHour + 10 * 60), "04:59");
  EXPECT_EQ(menu->counter, 0);
  EXPECT_EQ(At(24 * kHour + 15 * 60), "00:00");
  EXPECT_EQ(menu->counter, 2);
}

TEST_F(GiftCountdown, ADayLaterTheCountdownHasRunOut) {
  At(10 * kHour);
  // The same time of day a day later is not the same moment.
  EXPECT_EQ(At(10 * kHour + 24 * kHour + 60), "00:00");
  EXPECT_EQ(menu->counter, 2);
}

TEST_F(GiftCountdown, AClockSetBackNeverLengthensTheWait) {
  At(10 * kHour);
  // The stored end near 10:30 would leave about two and a half hours at 08:00, so the wait is cut
  // to half an hour from the new time.
  EXPECT_EQ(At(8 * kHour), "29:59") << "at most half an hour from now";
  EXPECT_EQ(At(8 * kHour + 30 * 60), "00:00");
  EXPECT_EQ(menu->counter, 2);
}

TEST_F(GiftCountdown, AnOldTimeOfDayValueStartsAFreshCountdown) {
  // 37800 is 10:30 in seconds of the day, 10.5 × 3600.
  PlayerPrefs::SetFloat("TargetTime", 37800.0f);  // how a time of day was kept before
  EXPECT_EQ(At(10 * kHour), "29:59");
}

TEST_F(GiftCountdown, WithGiftsLeftNothingCounts) {
  menu->counter = 2;
  EXPECT_EQ(At(10 * kHour), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("TargetTime"));
}

// Only the parts the button handlers touch are made; the count starts at 2, as the first opening
// shows 1.
class GiftButton : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    gift = engine.CreateGameObject("GiftManager")->AddComponent<game::GiftManager>();
    gift->giftButton = engine.CreateGameObject("giftButton");
    gift->giftPanel = engine.CreateGameObject("giftPanel");
    gift->giftPanel->SetActive(false);
    gift->giftNumber = engine.CreateGameObject("giftNumber")->AddComponent<platform::ui::Text>();
  }
  game::GiftManager* gift = nullptr;
};

TEST_F(GiftButton, TwoOpeningsHideTheButtonAndACancelShowsItWithOneLeft) {
  gift->TombolGift();
  EXPECT_TRUE(gift->giftPanel->activeSelf());
  EXPECT_EQ(gift->giftNumber->text, "1");
  gift->TombolGift();
  EXPECT_FALSE(gift->giftButton->activeSelf());
  gift->TombolCancelGift();
  EXPECT_TRUE(gift->giftButton->activeSelf());
  EXPECT_FALSE(gift->giftPanel->activeSelf());
  EXPECT_EQ(gift->giftNumber->text, "1");
}

TEST_F(GiftButton, CountStaysWithinNoneAndTwo) {
  // Two more openings than there are gifts, then three more cancels than can be given back, to
  // reach both ends.
  for (int i = 0; i < 4; ++i) gift->TombolGift();
  EXPECT_EQ(gift->counter, 0);
  for (int i = 0; i < 5; ++i) gift->TombolCancelGift();
  EXPECT_EQ(gift->counter, 2);
  EXPECT_EQ(gift->giftNumber->text, "2");
}

}  // namespace
