#pragma once

#include "app/frame_stats.hpp"
#include "app/options.hpp"
#include "app/run_tape.hpp"
#include "platform/engine/engine.hpp"

namespace app {

/// Runs the game in a window (or an offscreen surface for screenshots) until it
/// closes, `options.frames` frames have run, or the screenshot is written.
/// Returns the process exit status.
/// `tape` notes what each frame consumed (--record) or hands over the recorded (--replay).
int RunWindowed(platform::Engine& engine, const Options& options, FrameStats& stats, RunTape& tape);

}  // namespace app
