#include "app/game_session.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/autopilot_start.hpp"
#include "app/camera_start.hpp"
#include "app/frame_stats.hpp"
#include "app/headless_loop.hpp"
#include "app/layout_audit_log.hpp"
#include "app/menu_route.hpp"
#include "app/route_tour.hpp"
#include "app/run_report.hpp"
#include "app/run_tape.hpp"
#include "app/state_hash.hpp"
#include "app/script_start.hpp"
#include "app/shutdown_signal.hpp"
#include "app/windowed_loop.hpp"
#include "content/game_scenes.hpp"
#include "drive/app_life.hpp"
#include "drive/city_slot.hpp"
#include "drive/developer_mode.hpp"
#include "platform/engine/engine.hpp"
#include "platform/files/assets_folder.hpp"
#include "platform/log/log.hpp"
#include "platform/math/random.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/prefs/profile_store.hpp"
#include "platform/ui/screen.hpp"

namespace app {
namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

int RunGame(Options options) {
  InstallShutdownSignals();
  platform::Log::SetPrintLevel(options.logLevel);
  if (!options.headless && options.screenshot.empty() && !HasDisplay()) {
    platform::Log::Info("No display found: running the headless demo ({} frames)",
                        options.frames.value_or(kDefaultHeadlessFrames));
    options.headless = true;
  }

  // Only the default data folder is made; a --profile in a folder that is not there is a mistake.
  // A replay runs on the profile its record began with, in memory.
  if (options.replay) {
    InstallRecordedProfile(*options.replay);
  } else if (options.profile.empty()) {
    platform::CreateDefaultProfileFolder();
  } else if (const std::filesystem::path folder = options.profile.parent_path();
             !folder.empty() && !std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "bussim: --profile: the folder %s does not exist\n", folder.string().c_str());
    return 2;
  }
  if (!options.replay) {
    const auto profile = options.profile.empty() ? platform::DefaultProfilePath() : options.profile;
    platform::PlayerPrefs::Install(platform::OpenProfileStore(profile));
  }
  platform::Log::Info("Assets: using {}", platform::AssetsFolder().string());
  game::DeveloperMode::enabled = options.dev;
  // Every run draws the same numbers, the second of a process too.
  platform::math::DefaultRandom().Seed(platform::Random::kDefaultSeed);
  RunTape tape(options);

  int status = 0;
  {
    platform::Engine engine;
    // The profile's journal is folded in at each scene load, never during a frame.
    engine.scenes().AddLoadedListener([](platform::Scene&) { platform::PlayerPrefs::Checkpoint(); });
    tape.Attach(engine);
    const auto& insets = options.safeInsets;
    platform::ui::Screen::SetSafeInsets({static_cast<float>(insets[0]), static_cast<float>(insets[1]),
                                         static_cast<float>(insets[2]), static_cast<float>(insets[3])});
    // The report audits the layout of each scene as it loads, at the run's size.
    LayoutAuditLog layout_audit(platform::Vec2(options.width, options.height), options.screenInches);
    if (!options.report.empty()) layout_audit.Attach(engine);
    content::RegisterGameContent(engine);
    game::WatchAppLife(engine);
    if (!engine.scenes().IsRegistered(options.scene)) {
      std::fprintf(stderr, "bussim: there is no scene named '%s'\n", options.scene.c_str());
      return 2;
    }
    engine.scenes().LoadAsync(options.scene);
    // --drive picks its route on the menu's map, as a player would.
    const int origin = options.drive ? game::CitySlot::FromWord(options.drive->first).value_or(0) : 0;
    const int destination = options.drive ? game::CitySlot::FromWord(options.drive->second).value_or(0) : 0;
    PlayMenuFor(engine, origin, destination, options.menuScreen, options.traffic);
    StartInputScript(engine, options);
    const DriveReport drive = StartAutopilot(engine, options);
    const std::shared_ptr<const TourRecord> tour = StartRouteTour(engine, options);
    if (!options.camera.empty()) StartCameraView(engine, options.camera);

    FrameStats stats;
    status = options.headless ? RunHeadless(engine, options, stats, tape) : RunWindowed(engine, options, stats, tape);
    // A signal ends the run after the frame under way, by the same path as any other end.
    const int interrupted_by = ShutdownSignal();
    if (interrupted_by != 0) {
      platform::Log::Info("Ending the run after frame {} on signal {}", stats.frames(), interrupted_by);
      status = ExitStatusForSignal(interrupted_by);
    }
    platform::PlayerPrefs::Checkpoint();
    const std::uint64_t state_hash = StateHash(engine);
    if (!tape.Finish(engine.time().frameCount, state_hash) && status == 0) status = 1;
    const RunEnd end{interrupted_by != 0, !options.headless, state_hash};
    if (!options.report.empty() && !WriteRunReport(options.report, engine, stats, drive, end, layout_audit.result()) && status == 0) {
      status = 1;
    }
    // A picture of a drive is taken wherever the frames end; any other drive is to arrive.
    if (status == 0 && options.screenshot.empty()) {
      std::optional<std::string> reason = NotArrivedReason(drive, stats.frames());
      if (!reason) reason = TourFailure(tour.get());
      if (reason) {
        std::fprintf(stderr, "bussim: %s\n", reason->c_str());
        status = kExitNotArrived;
      }
    }
  }
  platform::PlayerPrefs::Checkpoint();
  return status;
}

}  // namespace app
