#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/options.hpp"
#include "drive/autopilot_record.hpp"
#include "platform/engine/engine.hpp"

namespace app {

/// Exit status of an autopilot drive that did not arrive.
inline constexpr int kExitNotArrived = 3;

/// Frames an autopilot drive may take when no --frames is given: one hour at 60 frames a second.
inline constexpr long kAutopilotFrameLimit = 60L * 60 * 60;

/// What the run report needs of an autopilot drive (empty record: no autopilot).
struct DriveReport {
  std::shared_ptr<const game::AutopilotRecord> record;
  int currencyStart = 0;
};

/// With --autopilot: puts the autopilot on an object that outlives scene loads and makes a
/// headless run end once the drive is back in the menu.
DriveReport StartAutopilot(platform::Engine& engine, Options& options);

/// Why an autopilot drive that ran `frames` frames did not arrive, in one line; nothing when
/// it arrived or there was no autopilot.
std::optional<std::string> NotArrivedReason(const DriveReport& drive, std::int64_t frames);

}  // namespace app
