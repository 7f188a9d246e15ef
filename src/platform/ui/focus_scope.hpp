#pragma once

// A panel whose buttons the keys and the gamepad reach: while it is the scope on top (on the
// highest canvas; on one canvas, the one enabled last), the focus navigator moves a focus ring between
// its usable buttons, Submit presses the focused one and Cancel calls `onCancel`. A scope that
// is not navigable only answers Cancel (a drive's HUD: the arrows steer there).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/button.hpp"

namespace platform::ui {

class FocusScope : public Behaviour {
 public:
  /// Whether the keys move a focus between the scope's buttons and press them.
  bool navigable = true;
  /// The buttons to focus when the scope comes on top, the first usable one winning (else the
  /// scope's first usable button).
  std::vector<Ref<Button>> firstFocus;
  /// What Cancel does while the scope is on top; nothing when empty.
  std::function<void()> onCancel;

  /// The scopes enabled now, in no particular order.
  static const std::vector<FocusScope*>& Enabled();
  /// When it was last enabled (later is on top of earlier ones on the same canvas).
  std::uint64_t enabledOrder() const { return enabled_order_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t enabled_order_ = 0;
};

}  // namespace platform::ui
