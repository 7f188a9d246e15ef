#include "app/run_report.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/kits/vehicle_controller.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace app {

bool WriteRunReport(const std::filesystem::path& file, const platform::Engine& engine, const FrameStats& stats,
                    const DriveReport& drive) {
  nlohmann::json scenes = nlohmann::json::array();
  for (const platform::Scene* scene : const_cast<platform::Engine&>(engine).scenes().loadedScenes()) {
    scenes.push_back(scene->name());
  }
  nlohmann::json report = {
      {"frames", stats.frames()},
      {"mean_frame_ms", stats.meanMs()},
      {"max_frame_ms", stats.maxMs()},
      {"scenes", scenes},
      {"currency", platform::PlayerPrefs::GetInt("Currency")},
      {"log_errors", platform::Log::Count(platform::LogLevel::Error)},
  };
  if (const game::AutopilotRecord* record = drive.record.get()) {
    report["arrived"] = record->arrived;
    report["wage"] = record->wage;
    report["currency_start"] = drive.currencyStart;
    report["currency_end"] = platform::PlayerPrefs::GetInt("Currency");
    report["tiles"] = record->tiles;
    report["prompt_frames"] = record->promptFrames;
    report["arrival_frame"] = record->arrivalFrame;
    report["max_tile_change_frame_ms"] = record->maxTileChangeFrameMs;
    report["sim_seconds"] = engine.time().time;
  }
  // Simulated time with no wheel on a road surface: as the run record kept it, or else as the
  // player's vehicle counts it (the menu's showroom vehicle stands on no road, hence the record first).
  if (const game::AutopilotRecord* record = drive.record.get()) {
    report["off_road_seconds"] = record->offRoadSeconds;
  } else if (const platform::GameObject* player = engine.FindWithTag("Player")) {
    if (const auto* car = player->GetComponent<platform::VehicleController>()) report["off_road_seconds"] = car->offRoadSeconds();
  }
  std::ofstream out(file, std::ios::trunc);
  out << report.dump(2) << '\n';
  out.close();
  if (!out) {
    platform::Log::Error("Could not write the run report to {}", file.string());
    return false;
  }
  return true;
}

}  // namespace app
