#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {
class Engine;
}

namespace game {

/// Why a traffic car went back to its pool.
enum class GiveBackReason : int { Far, Stuck, OffCourse, Overturned, LaneEnd, LaneGone };
inline constexpr int kGiveBackReasonCount = 6;

/// The report key of a reason: "far", "stuck", "off_course", "overturned", "lane_end", "lane_gone".
std::string_view GiveBackReasonName(GiveBackReason reason);

/// What traffic did in one drive, for the run report: cars handed out, cars given back by
/// reason, the most on the road at once, and touches between the player's vehicle and a car.
struct TrafficStats {
  std::int64_t spawned = 0;
  std::array<std::int64_t, kGiveBackReasonCount> returned{};
  std::int64_t active = 0;
  std::int64_t activeMax = 0;
  std::int64_t playerContacts = 0;
  /// Touches between a train and the player's vehicle (there should be none).
  std::int64_t trainContacts = 0;

  void Spawned();
  void Returned(GiveBackReason reason);
  std::int64_t returnedTotal() const;

  /// The counts of `engine`, made on first use; they live as long as the engine.
  static TrafficStats& Of(platform::Engine& engine);
  /// The counts of `engine`, or nullptr when no traffic ran.
  static const TrafficStats* Find(const platform::Engine& engine);
};

}  // namespace game
