#pragma once

#include <filesystem>

#include "app/frame_stats.hpp"
#include "platform/engine/engine.hpp"

namespace app {

/// Writes the JSON summary of a run: frames, frame times, loaded scenes, the
/// balance under "Currency" and the number of errors logged. Returns false (and
/// logs why) when the file cannot be written.
bool WriteRunReport(const std::filesystem::path& file, const platform::Engine& engine, const FrameStats& stats);

}  // namespace app
