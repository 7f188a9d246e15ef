#include "app/autopilot_start.hpp"

#include <cmath>

#include <fmt/format.h>

#include "content/tiles/tile_road.hpp"
#include "drive/autopilot.hpp"
#include "drive/keuangan.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace app {

DriveReport StartAutopilot(platform::Engine& engine, Options& options) {
  if (!options.autopilot) return {};
  platform::GameObject* holder = engine.CreateGameObject("Autopilot");
  engine.DontDestroyOnLoad(holder);
  auto* pilot = holder->AddComponent<game::Autopilot>();
  pilot->centreLine = content::RoadCentreAt;
  pilot->takeFerry = options.ferry;
  std::shared_ptr<game::AutopilotRecord> record = pilot->record;
  options.stopWhen = [record] { return record->finished; };
  // Without --frames a drive may take as long as it needs, up to an hour of game time.
  if (!options.frames) options.frames = kAutopilotFrameLimit;
  // The balance as the drive will see it (a fresh profile starts with the opening balance).
  game::Keuangan::LoadCurrency();
  return {record, platform::PlayerPrefs::GetInt("Currency")};
}

std::optional<std::string> NotArrivedReason(const DriveReport& drive, std::int64_t frames) {
  const game::AutopilotRecord* record = drive.record.get();
  if (!record || record->arrived) return std::nullopt;
  std::string reason = fmt::format("the autopilot did not arrive: the run ended after {} frames", frames);
  if (record->tiles.empty()) return reason + " before the first tile was open";
  reason += fmt::format(" in tile {}", record->tiles.back());
  if (record->finishDistance >= 0.0f) {
    reason += fmt::format(", {} m short of the arrival marker", std::lround(record->finishDistance));
  }
  return reason;
}

}  // namespace app
