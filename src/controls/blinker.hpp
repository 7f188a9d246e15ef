#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// A flashing label: its object is shown and hidden in turn every `waktu` seconds while it blinks.
class Blinker : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> flashing_Label;
  /// Seconds between two toggles.
  float waktu = 0.5f;

  /// Starts toggling the label, the first toggle at once. Each call adds another repeating
  /// toggle, so a caller calls it once per activation.
  void activeBlinker();
  /// Stops every toggle and leaves the label shown.
  void disableBlinker();
  /// Shows the label when hidden, hides it when shown.
  void FlashLabel();

  void Awake() override;
};

}  // namespace game
