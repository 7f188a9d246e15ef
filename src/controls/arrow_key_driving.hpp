#pragma once

#include "platform/engine/behaviour.hpp"

namespace game {

/// Drives with the arrow keys and Space through the same entry points as the on-screen
/// pedals: a key pressed sets its amount, released sets it back to 0. Only key changes
/// write, so the mouse on the pedals is never overridden while no key moves.
class ArrowKeyDriving : public platform::Behaviour {
 public:
  void Update() override;
};

}  // namespace game
