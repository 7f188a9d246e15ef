#pragma once

// The heading of a shop panel: how much money is missing for what the player tried to pay,
// "Not enough money: 7,000 more needed", kept up to date while the panel shows.

#include <functional>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/text.hpp"

namespace content {

class ShortfallText : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Text> text;
  /// The price the player could not pay.
  std::function<long long()> price;

  void Awake() override { runWhilePaused = true; }
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

  /// The text for a price and a balance; without a shortfall just "Not enough money".
  static std::string For(long long price, long long balance);

 private:
  void Refresh();
};

}  // namespace content
