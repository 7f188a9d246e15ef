#pragma once

// Driving the UI by control name, as a player would, without a screen (tests, tools, the
// autopilot). A control can be reached when its object is active, no enclosing group is at
// alpha 0 or blocks the pointer and no modal is shown over it; buttons and toggles also need to
// be interactable.

#include <string_view>

#include "platform/engine/engine.hpp"

namespace platform::ui {

/// The active control with that name (or "Parent/Child" path), or nullptr.
GameObject* FindControl(Engine& engine, std::string_view name);
/// Whether the named control can take the pointer now.
bool IsReachable(Engine& engine, std::string_view name);
/// Presses the named control: pointer down, pointer up and click at its centre. Returns
/// whether it was reachable and something answered.
bool Press(Engine& engine, std::string_view name);
/// Pointer down on the named control (a held pedal); returns whether something answered.
bool Hold(Engine& engine, std::string_view name);
/// Pointer up and end of drag on the named control (the held pedal let go).
bool Release(Engine& engine, std::string_view name);

}  // namespace platform::ui
