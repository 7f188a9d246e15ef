#pragma once

#include <memory>

#include "app/options.hpp"
#include "drive/autopilot_record.hpp"
#include "platform/engine/engine.hpp"

namespace app {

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

}  // namespace app
