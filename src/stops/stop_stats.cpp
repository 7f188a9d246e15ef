/*
 * Keeps one set of stop counters per engine, stored by name among its assets, so callers share the
 * same counts.
 */
#include "stops/stop_stats.hpp"

#include <memory>
#include <string_view>

#include "platform/engine/engine.hpp"

namespace game {
namespace {
constexpr std::string_view kStatsName = "game.stops.stats";
}  // namespace

StopStats& StopStats::Of(platform::Engine& engine) {
  // Peeking first skips the creation path once the counters exist.
  if (StopStats* stats = engine.assets().Peek<StopStats>(kStatsName)) return *stats;
  return *engine.assets().GetOrCreate<StopStats>(kStatsName, [] { return std::make_shared<StopStats>(); });
}

const StopStats* StopStats::Find(const platform::Engine& engine) { return engine.assets().Peek<StopStats>(kStatsName); }

}  // namespace game
