#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/quaternion.hpp"
#include "platform/math/vector.hpp"

namespace game {

/// One rescue of the player's vehicle: when, in which tile, from where to where.
struct RescueEntry {
  std::int64_t frame = 0;
  int tile = 0;
  platform::Vec3 from;
  platform::Vec3 to;
};

/// What the autopilot saw of one drive, for the run report.
struct AutopilotRecord {
  /// The arrival panel was reached and its take-the-wage button pressed.
  bool arrived = false;
  /// The wage on the arrival panel when it was taken.
  int wage = 0;
  /// Tile numbers in the order the vehicle was in them (the first tile included).
  std::vector<int> tiles;
  /// The frames from each next-tile confirmation until the new tile is open, in order.
  std::vector<std::int64_t> tileChangeFrames;
  /// Next-tile prompts confirmed.
  int promptsConfirmed = 0;
  /// Frame numbers at which a prompt, and then the arrival panel, were found on screen (they
  /// were drawn in the frame before): where a screenshot of them is taken.
  std::vector<long> promptFrames;
  long arrivalFrame = 0;
  /// Metres along the road from the vehicle to the arrival marker when it last drove; negative
  /// while not known.
  float finishDistance = -1.0f;
  /// Simulated seconds of the drive in which no wheel of the vehicle stood on a road surface, as
  /// the vehicle last counted them.
  float offRoadSeconds = 0.0f;
  /// Back in a scene without a drive controller after arriving: the drive is over.
  bool finished = false;
  /// Where the player's vehicle stood, and how it was turned, when the drive last saw it.
  std::optional<platform::Vec3> finalPosition;
  platform::Quat finalRotation = platform::math::Identity();
  /// Times the vehicle came to a stop at a red signal, and the simulated seconds it stood there.
  int redStops = 0;
  float redWaitSeconds = 0.0f;
  /// Times the vehicle came to a stop before a closed level crossing.
  int closedStops = 0;
  /// The rescues of the drive, in order.
  std::vector<RescueEntry> rescues;
};

}  // namespace game
