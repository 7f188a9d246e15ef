#pragma once

#include "app/frame_stats.hpp"
#include "app/options.hpp"
#include "app/run_tape.hpp"
#include "platform/engine/engine.hpp"

namespace app {

/// Frames a headless run takes when no --frames was given.
inline constexpr long kDefaultHeadlessFrames = 600;

/// Runs frames without window or sound, each covering exactly 1/60 s of game time.
/// Returns the process exit status.
/// `tape` notes what each frame consumed (--record) or hands over the recorded (--replay).
int RunHeadless(platform::Engine& engine, const Options& options, FrameStats& stats, RunTape& tape);

}  // namespace app
