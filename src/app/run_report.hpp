#pragma once

#include <filesystem>

#include "app/autopilot_start.hpp"
#include "app/frame_stats.hpp"
#include "platform/engine/engine.hpp"

namespace app {

/// Writes the JSON summary of a run: frames, frame times, loaded scenes, the
/// balance under "Currency", the number of errors logged and whether a signal ended the run
/// (interrupted). Returns false (and logs why) when the file cannot be written. It lists the
/// drive's rescues under rescues (each {frame, tile, from, to}, positions as [x, y, z]).
/// With an autopilot drive it adds arrived, wage, currency_start, currency_end, tiles,
/// max_tile_change_frame_ms and sim_seconds.
bool WriteRunReport(const std::filesystem::path& file, const platform::Engine& engine, const FrameStats& stats,
                    const DriveReport& drive = {}, bool interrupted = false);

}  // namespace app
