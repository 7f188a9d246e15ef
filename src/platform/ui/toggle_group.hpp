#pragma once

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform::ui {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  /// Whether the toggle that is on may be clicked off, leaving none on.
  bool allowSwitchOff = false;

  /// The toggles of the group that are on.
  std::vector<Toggle*> ActiveToggles() const;
  /// Switches every toggle of the group off (even without allowSwitchOff).
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  void TurnedOn(Toggle* toggle);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform::ui
