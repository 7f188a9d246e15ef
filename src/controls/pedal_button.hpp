#pragma once

#include <functional>

#include "platform/engine/behaviour.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/layout_audit.hpp"

namespace game {

/// An on-screen control held like a pedal: pointer down calls `onPress` and then `entry`
/// with `amount`, pointer up calls `entry` with 0. A pedal hidden while held (its gear group
/// was switched away) lets go as if lifted, so no amount stays behind. While pressed, under a
/// finger or worked by keys or a pad (ShowWorked), its image wears `pressedTint`.
class PedalButton : public platform::Behaviour, public platform::ui::TouchTarget {
 public:
  /// The GameInput entry point it drives (or any setter of one amount).
  std::function<void(float)> entry;
  float amount = 1.0f;
  /// Called on pointer down before the amount is set (warnings, sounds); may be empty.
  std::function<void()> onPress;
  /// Called when the pedal is let go (after `entry` got 0); may be empty.
  std::function<void()> onRelease;

  /// The tint laid over the control's image while it is pressed (brighter for a dark control).
  platform::Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};

  /// Whether a pointer holds the pedal now.
  bool isHeld() const { return held_; }
  /// Shows the control pressed while keys or a pad do what it does (the amount is theirs to set).
  void ShowWorked(bool worked);
  /// Whether it looks pressed now: held by a pointer or worked by keys or a pad.
  bool looksPressed() const { return held_ || worked_; }

  void Awake() override;
  void OnDisable() override;

 private:
  void Press();
  void Lift();
  void UpdateLook();

  bool held_ = false;
  bool worked_ = false;
};

}  // namespace game
