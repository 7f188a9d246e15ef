#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/text.hpp"

namespace game {

/// The counting gift button: opening the gift panel spends one of the two gifts, closing it
/// gives that gift back; with none left the button hides until a close.
class GiftManager : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> giftButton;
  platform::Ref<platform::GameObject> giftPanel;
  platform::Ref<platform::ui::Text> giftNumber;
  /// Gifts left, 0..2.
  int counter = 2;

  static constexpr int kMaxGifts = 2;

  /// Spends a gift and opens the panel.
  void TombolGift();
  /// Gives the gift back and closes the panel.
  void TombolCancelGift();
  /// Shows `counter` in `giftNumber`.
  void start();
};

}  // namespace game
