#pragma once

#include <string>

#include "platform/engine/engine.hpp"

namespace app {

/// With --time HH:MM: each time "Play" loads, its day-night clock starts at that time of day.
void StartClockAt(platform::Engine& engine, const std::string& time);

}  // namespace app
