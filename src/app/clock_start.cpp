/*
 * Registers a scene listener that sets the day-night clock whenever "Play" loads.
 */
#include "app/clock_start.hpp"

#include "ambient/clock_time.hpp"
#include "ambient/day_night_cycle.hpp"
#include "platform/engine/scene.hpp"
#include "platform/log/log.hpp"

namespace app {

void StartClockAt(platform::Engine& engine, const std::string& time) {
  const auto clock = game::ParseClockTime(time);
  if (!clock) return;  // the command line refused it already
  // The parsed time is captured by value because the listener runs after this function has
  // returned and its locals are gone.
  engine.scenes().AddLoadedListener([clock](platform::Scene& scene) {
    if (scene.name() != "Play") return;
    if (!game::DayNightCycle::instance()) {
      platform::Log::Warning("--time: the drive has no day-night clock");
      return;
    }
    game::SetClockTime(clock->first, clock->second);
  });
}

}  // namespace app
