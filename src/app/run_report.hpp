#pragma once

#include <cstdint>
#include <filesystem>

#include "app/autopilot_start.hpp"
#include "app/frame_stats.hpp"
#include "platform/engine/engine.hpp"

namespace app {

/// How a run ended, for its report.
struct RunEnd {
  /// A signal ended the run.
  bool interrupted = false;
  /// Its frames were drawn (a window or a screenshot).
  bool drawn = false;
  /// StateHash() of the state it ended in.
  std::uint64_t stateHash = 0;
};

/// Writes the JSON summary of a run: frames, frame times, loaded scenes, the
/// balance under "Currency", the number of errors logged and whether a signal ended the run
/// (interrupted). Returns false (and logs why) when the file cannot be written. It lists the
/// drive's rescues under rescues (each {frame, tile, from, to}, positions as [x, y, z]).
/// With an autopilot drive it adds arrived, wage, currency_start, currency_end, tiles,
/// max_tile_change_frame_ms and sim_seconds. It gives the player's vehicle's final_position and
/// final_rotation (a quaternion [x, y, z, w]) when a drive had one, the state_hash, frame_ms
/// {p50, p99, max} for drawn runs, and peak_rss_mb. Under crossings it gives the autopilot's
/// closed_stops and the train_contacts with the player's vehicle.
bool WriteRunReport(const std::filesystem::path& file, const platform::Engine& engine, const FrameStats& stats,
                    const DriveReport& drive, const RunEnd& end);

}  // namespace app
