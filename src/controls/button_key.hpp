#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"

namespace game {

/// Lets a key or pad button press the on-screen button of its object while that button is
/// shown and usable: Return confirms the next-tile prompt and takes the wage, so a drive
/// needs no mouse.
class ButtonKey : public platform::Behaviour {
 public:
  /// The named button of the input bindings that presses it.
  std::string binding = "Confirm";

  void Update() override;
};

}  // namespace game
