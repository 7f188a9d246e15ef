#pragma once

#include <optional>

#include "platform/engine/engine.hpp"

namespace game {
class DayNightCycle;
}

namespace content {

/// Street lamps light between these day fractions (on in the evening, off in the morning).
struct StreetLampHours {
  float onAt = 0.755f;
  float offAt = 0.265f;
};

/// The street lamps' hours from assets/ambient/day_night.json (the defaults when it does not read).
StreetLampHours StreetLampHoursFromAssets();

/// Builds the drive's sky: the sun pivot "Sun" with its DayNightCycle and the sun light as its
/// first child, and the cloud layer "Clouds" that follows the player's vehicle, all tuned by
/// assets/ambient/day_night.json (a file that does not read keeps a fixed afternoon, with a
/// warning). Returns the cycle.
game::DayNightCycle* BuildDayNight(platform::Engine& engine);

}  // namespace content
