#pragma once

#include <functional>

#include "platform/engine/behaviour.hpp"

namespace game {

/// An on-screen control held like a pedal: pointer down calls `onPress` and then `entry`
/// with `amount`, pointer up calls `entry` with 0. A pedal hidden while held (its gear group
/// was switched away) lets go as if lifted, so no amount stays behind.
class PedalButton : public platform::Behaviour {
 public:
  /// The GameInput entry point it drives (or any setter of one amount).
  std::function<void(float)> entry;
  float amount = 1.0f;
  /// Called on pointer down before the amount is set (warnings, sounds); may be empty.
  std::function<void()> onPress;
  /// Called when the pedal is let go (after `entry` got 0); may be empty.
  std::function<void()> onRelease;

  /// Whether a pointer holds the pedal now.
  bool isHeld() const { return held_; }

  void Awake() override;
  void OnDisable() override;

 private:
  void Press();
  void Lift();

  bool held_ = false;
};

}  // namespace game
