#include "garage/gift_manager.hpp"

#include <algorithm>
#include <string>

#include "controls/snd_player.hpp"

namespace game {

void GiftManager::TombolGift() {
  // Clamped: a press that reaches a hidden button, or an authored count out of range, never
  // leaves the count below none or above the two gifts.
  counter = std::clamp(counter - 1, 0, kMaxGifts);
  if (giftPanel) giftPanel->SetActive(true);
  start();
  SndPlayer::playBeep();
  if (counter == 0 && giftButton) giftButton->SetActive(false);
}

void GiftManager::TombolCancelGift() {
  counter = std::clamp(counter + 1, 0, kMaxGifts);
  if (giftPanel) giftPanel->SetActive(false);
  start();
  SndPlayer::playBeep();
  if (counter > 0 && giftButton) giftButton->SetActive(true);
}

void GiftManager::start() {
  if (giftNumber) giftNumber->text = std::to_string(counter);
}

}  // namespace game
