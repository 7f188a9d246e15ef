#include "app/run_report.hpp"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/resident_memory.hpp"
#include "app/state_hash.hpp"
#include "controls/transmisi.hpp"
#include "drive/game_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "traffic/traffic_stats.hpp"

namespace app {
namespace {

// The rescues of the drive: the autopilot's record keeps them past the drive; without it, those
// of the drive still running.
nlohmann::json RescuesOf(const platform::Engine& engine, const DriveReport& drive) {
  const std::vector<game::RescueEntry>* rescues = nullptr;
  if (const game::AutopilotRecord* record = drive.record.get()) {
    rescues = &record->rescues;
  } else if (const platform::GameObject* controller = engine.FindWithTag("GameController")) {
    if (const auto* manager = controller->GetComponent<game::GameManager>()) rescues = &manager->rescues;
  }
  nlohmann::json list = nlohmann::json::array();
  if (!rescues) return list;
  for (const game::RescueEntry& rescue : *rescues) {
    list.push_back({{"frame", rescue.frame},
                    {"tile", rescue.tile},
                    {"from", {rescue.from.x, rescue.from.y, rescue.from.z}},
                    {"to", {rescue.to.x, rescue.to.y, rescue.to.z}}});
  }
  return list;
}

// In a drive, where the player's vehicle stands at the end and in which gear: what a scripted run did.
// Traffic of the run: cars handed out, given back by reason, most at once, touches with the player.
nlohmann::json TrafficOf(const platform::Engine& engine) {
  const game::TrafficStats none;
  const game::TrafficStats* found = game::TrafficStats::Find(engine);
  const game::TrafficStats& stats = found ? *found : none;
  nlohmann::json returned = nlohmann::json::object();
  for (int i = 0; i < game::kGiveBackReasonCount; ++i) {
    returned[std::string(game::GiveBackReasonName(static_cast<game::GiveBackReason>(i)))] = stats.returned[static_cast<std::size_t>(i)];
  }
  return {{"spawned", stats.spawned},
          {"returned", returned},
          {"active_max", stats.activeMax},
          {"player_contacts", stats.playerContacts}};
}

nlohmann::json PlayerVehicle(const platform::Engine& engine) {
  const auto* gears = engine.FindObjectOfType<game::Transmisi>();
  const platform::GameObject* player = gears ? engine.FindWithTag("Player") : nullptr;
  const auto* vehicle = player ? player->GetComponent<platform::VehicleController>() : nullptr;
  if (!vehicle) return nullptr;
  const platform::Vec3 at = player->transform().position();
  return {{"position", {at.x, at.y, at.z}},
          {"forward_speed", vehicle->forwardSpeed()},
          {"gear", std::string(1, "PRND"[static_cast<int>(gears->selectedGear)])}};
}

// Where the player's vehicle ended and how it was turned: as the autopilot last saw it (the run
// ends back in the menu), or else the vehicle of the drive still running.
void AddFinalPose(nlohmann::json& report, const platform::Engine& engine, const DriveReport& drive) {
  std::optional<platform::Vec3> at;
  platform::Quat turn = platform::math::Identity();
  if (const game::AutopilotRecord* record = drive.record.get(); record && record->finalPosition) {
    at = record->finalPosition;
    turn = record->finalRotation;
  } else if (engine.FindObjectOfType<game::Transmisi>()) {
    if (const platform::GameObject* player = engine.FindWithTag("Player")) {
      at = player->transform().position();
      turn = player->transform().rotation();
    }
  }
  if (!at) return;
  report["final_position"] = {at->x, at->y, at->z};
  report["final_rotation"] = {turn.x, turn.y, turn.z, turn.w};
}

// The longest frame of the tile changes, as the frame loop timed them (so never more than max_frame_ms).
double MaxTileChangeFrameMs(const FrameStats& stats, const game::AutopilotRecord& record) {
  double longest = 0.0;
  for (const std::int64_t frame : record.tileChangeFrames) longest = std::max(longest, stats.FrameMs(frame));
  return longest;
}

}  // namespace

bool WriteRunReport(const std::filesystem::path& file, const platform::Engine& engine, const FrameStats& stats,
                    const DriveReport& drive, const RunEnd& end) {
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
      {"interrupted", end.interrupted},
      {"state_hash", StateHashText(end.stateHash)},
      {"peak_rss_mb", std::round(PeakResidentMegabytes() * 10.0) / 10.0},
  };
  if (end.drawn) {
    report["frame_ms"] = {{"p50", stats.PercentileMs(0.5)}, {"p99", stats.PercentileMs(0.99)}, {"max", stats.maxMs()}};
  }
  if (const game::AutopilotRecord* record = drive.record.get()) {
    report["arrived"] = record->arrived;
    report["wage"] = record->wage;
    report["currency_start"] = drive.currencyStart;
    report["currency_end"] = platform::PlayerPrefs::GetInt("Currency");
    report["tiles"] = record->tiles;
    report["prompt_frames"] = record->promptFrames;
    report["arrival_frame"] = record->arrivalFrame;
    report["max_tile_change_frame_ms"] = MaxTileChangeFrameMs(stats, *record);
    report["sim_seconds"] = engine.time().time;
    report["signals"] = {{"red_stops", record->redStops}, {"waited_s", std::round(record->redWaitSeconds * 100.0) / 100.0}};
  }
  report["rescues"] = RescuesOf(engine, drive);
  AddFinalPose(report, engine, drive);
  report["traffic"] = TrafficOf(engine);
  // Level crossings: the autopilot's stops before closed ones, and touches of a train with the player.
  const game::TrafficStats* trains = game::TrafficStats::Find(engine);
  report["crossings"] = {{"closed_stops", drive.record ? drive.record->closedStops : 0},
                         {"train_contacts", trains ? trains->trainContacts : 0}};
  if (nlohmann::json vehicle = PlayerVehicle(engine); !vehicle.is_null()) report["player_vehicle"] = vehicle;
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
