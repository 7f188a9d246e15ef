/*
 * Keeps one set of traffic counts per engine, stored among its assets under a fixed name. A spawn
 * raises the live count and perhaps its peak; a return lowers the live count and is tallied under
 * its reason.
 */
#include "traffic/traffic_stats.hpp"

#include <algorithm>
#include <memory>
#include <numeric>

#include "platform/engine/engine.hpp"

namespace game {

std::string_view GiveBackReasonName(GiveBackReason reason) {
  switch (reason) {
    case GiveBackReason::Far: return "far";
    case GiveBackReason::Stuck: return "stuck";
    case GiveBackReason::OffCourse: return "off_course";
    case GiveBackReason::Overturned: return "overturned";
    case GiveBackReason::LaneEnd: return "lane_end";
    case GiveBackReason::LaneGone: return "lane_gone";
  }
  return "unknown";
}

void TrafficStats::Spawned() {
  ++spawned;
  ++active;
  // The peak never falls: two spawns, a return and a spawn leave spawned at 3, active at 2 and
  // activeMax at 2.
  activeMax = std::max(activeMax, active);
}

void TrafficStats::Returned(GiveBackReason reason) {
  const int index = static_cast<int>(reason);
  // A value cast from outside the enum would index past the array; it changes no count, active
  // included.
  if (index < 0 || index >= kGiveBackReasonCount) return;
  ++returned[static_cast<std::size_t>(index)];
  if (active > 0) --active;
}

std::int64_t TrafficStats::returnedTotal() const { return std::accumulate(returned.begin(), returned.end(), std::int64_t{0}); }

namespace {
constexpr std::string_view kStatsName = "game.traffic.stats";
}  // namespace

TrafficStats& TrafficStats::Of(platform::Engine& engine) {
  if (TrafficStats* stats = engine.assets().Peek<TrafficStats>(kStatsName)) return *stats;
  return *engine.assets().GetOrCreate<TrafficStats>(kStatsName, [] { return std::make_shared<TrafficStats>(); });
}

// Peek creates nothing, so asking for a report does not bring counts into being.
const TrafficStats* TrafficStats::Find(const platform::Engine& engine) { return engine.assets().Peek<TrafficStats>(kStatsName); }

}  // namespace game
