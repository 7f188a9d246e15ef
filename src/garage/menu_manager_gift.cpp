#include <charconv>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "controls/snd_player.hpp"
#include "garage/menu_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/services/wall_clock.hpp"

namespace game {

using platform::PlayerPrefs;

namespace {

constexpr const char* kTargetTimeKey = "TargetTime";
constexpr int kFullGifts = 2;

// The stored end of the countdown, seconds since 1970; nothing when absent or unreadable
// (an older profile kept a time of day there as a float, which no longer means anything).
bool ReadTarget(long long& target) {
  if (!PlayerPrefs::HasKey(kTargetTimeKey)) return false;
  const std::string text = PlayerPrefs::GetString(kTargetTimeKey, "");
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), target);
  return error == std::errc() && end == text.data() + text.size();
}

// "mm:ss", each at least two digits; a countdown that has run out shows 00:00.
std::string Clock(long long seconds) {
  if (seconds < 0) seconds = 0;
  return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

}  // namespace

void MenuManager::TombolGift() {
  if (giftPanel) giftPanel->SetActive(true);
  SndPlayer::playBeep();
}

void MenuManager::TombolCancelGift() {
  if (giftPanel) giftPanel->SetActive(false);
  SndPlayer::playBeep();
}

void MenuManager::getSecondsLeft() {
  if (counter != 0) return;
  nowSec = platform::WallClock::Now().epochSeconds;
  const long long latest = nowSec + kGiftWaitSeconds;
  if (!ReadTarget(targetSec)) {
    targetSec = latest;
    PlayerPrefs::SetString(kTargetTimeKey, std::to_string(targetSec));
  } else if (targetSec > latest) {
    // The clock was set back: the wait never grows beyond its full length.
    targetSec = latest;
    PlayerPrefs::SetString(kTargetTimeKey, std::to_string(targetSec));
  }
  diff = targetSec - nowSec - 1;
  if (diff <= 0) {
    PlayerPrefs::DeleteKey(kTargetTimeKey);
    counter = kFullGifts;
  }
  if (tampilJam) tampilJam->text = Clock(diff);
}

}  // namespace game
