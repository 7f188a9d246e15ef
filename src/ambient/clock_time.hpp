#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace game {

/// A time of day "HH:MM" as a clock shows it (hours 0..23, minutes 0..59, one or two digits
/// each), or nothing.
std::optional<std::pair<int, int>> ParseClockTime(std::string_view text);

/// Sets the active day-night clock to that time of day; its steps are two minutes long, so an
/// odd minute goes back to the step before it. Does nothing without an active clock.
void SetClockTime(int hours, int minutes);

}  // namespace game
