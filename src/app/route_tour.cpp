/*
 * Runs a series of drives through the real menu as a state machine that Update advances each
 * frame. Each drive presses its way from the menu to the destination, is watched until the drive
 * scene disappears, and is reported once the menu is back, after which the next one begins. A
 * drive that takes too long or stalls is left through the Home button, while a button or menu that
 * does not answer stops the whole tour. The outcome gathers in a record shared with the caller,
 * from which TourFailure words the reason for a failed run.
 */
#include "app/route_tour.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <tuple>

#include <fmt/format.h>

#include "app/resident_memory.hpp"
#include "app/tour_routes.hpp"
#include "content/tiles/tile_road.hpp"
#include "drive/autopilot.hpp"
#include "drive/city_slot.hpp"
#include "drive/game_manager.hpp"
#include "drive/keuangan.hpp"
#include "garage/menu_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"
#include "platform/ui/ui.hpp"

namespace app {
namespace {

constexpr std::int64_t kMemorySampleFrames = 60;

// Null when no tagged object carries a GameManager; WatchDrive takes that as a drive not loaded
// yet or already over.
game::GameManager* DriveController(platform::Engine& engine) {
  platform::GameObject* controller = engine.FindWithTag("GameController");
  return controller ? controller->GetComponent<game::GameManager>() : nullptr;
}

std::string RouteName(int origin, int destination) {
  return fmt::format("{}-{}", game::CitySlot::Word(origin), game::CitySlot::Word(destination));
}

}  // namespace

void RouteTour::Update() {
  if (record->done) return;
  if (step_ != Step::Menu && engine().time().frameCount % kMemorySampleFrames == 0) SampleMemory();
  switch (step_) {
    case Step::Menu:
      if (game::MenuManager* menu = engine().FindObjectOfType<game::MenuManager>(); menu && menu->started()) {
        InMenu(*menu);
      } else if (engine().time().frameCount - step_frame_ > kTourStepFrameLimit) {
        Stop("the menu did not open");
      }
      return;
    case Step::Play:
      // A fresh profile first asks for the privacy consent, as it asks a player.
      if (platform::ui::Press(engine(), "AcceptPrivacyPolicy")) return;
      PressThenGo("Play", Step::Origin);
      return;
    case Step::Origin:
      PressThenGo("Origin" + std::to_string(origin_), Step::Destination);
      return;
    case Step::Destination:
      PressThenGo("Destination" + std::to_string(destination_), Step::Driving);
      // The step changes only if the press was answered, so the drive's frames count from that
      // press, loading included.
      if (step_ == Step::Driving) drive_start_ = step_frame_;
      return;
    case Step::Driving:
    case Step::Leaving:
    case Step::Confirming:
    case Step::Left:
      WatchDrive(DriveController(engine()));
      return;
  }
}

// The menu's first frame reloads the money (and clears a fresh profile): the tour acts in the one after.
void RouteTour::InMenu(game::MenuManager& menu) {
  // Compared by instance, so a newly loaded menu gets its own skipped frame.
  if (seen_.get() != &menu) {
    seen_ = &menu;
    return;
  }
  // Reported before the count is checked, so that the last drive is included in it.
  if (drive_pending_) ReportDrive();
  if (record->driven >= record->requested) {
    std::printf("tour end drives=%ld arrived=%ld\n", record->driven, record->driven - record->failures);
    std::fflush(stdout);
    record->done = true;
    engine().RequestQuit();
    return;
  }
  BeginDrive();
}

void RouteTour::BeginDrive() {
  std::tie(origin_, destination_) = TourRoute(record->driven);
  // The balance is reloaded before it is noted, as ReportDrive does at the other end, so the two
  // can be subtracted.
  game::Keuangan::LoadCurrency();
  currency_start_ = game::Keuangan::currency;
  max_rss_mb_ = ResidentMegabytes().value_or(0.0);
  drive_seen_ = false;
  // A fresh autopilot for each drive: it keeps what it saw of one drive only.
  platform::GameObject* holder = engine().CreateGameObject("Autopilot");
  engine().DontDestroyOnLoad(holder);
  auto* pilot = holder->AddComponent<game::Autopilot>();
  pilot->centreLine = content::RoadCentreAt;
  // Kept apart from the pilot, which is destroyed when the drive scene goes, before ReportDrive
  // reads the record.
  pilot_record_ = pilot->record;
  pilot_ = holder;
  step_ = Step::Play;
  step_frame_ = engine().time().frameCount;
}

// Tries the button again each frame until it answers. The limit runs from the last change of step,
// so every step has its full allowance.
void RouteTour::PressThenGo(const std::string& name, Step next) {
  const std::int64_t frame = engine().time().frameCount;
  if (platform::ui::Press(engine(), name)) {
    step_ = next;
    step_frame_ = frame;
  } else if (frame - step_frame_ > kTourStepFrameLimit) {
    Stop(fmt::format("no button '{}' answered for {} frames", name, kTourStepFrameLimit));
  }
}

// No controller means two things here: before the drive was first seen it is still loading,
// afterwards it has ended, whether by arrival or by leaving.
void RouteTour::WatchDrive(game::GameManager* drive) {
  const std::int64_t frame = engine().time().frameCount;
  if (drive) {
    if (!drive_seen_) {
      // Starts at the lowest value, so the first position measured always counts as progress.
      best_progress_ = -std::numeric_limits<float>::max();
      progress_frame_ = frame;
    }
    drive_seen_ = true;
  } else if (drive_seen_) {
    // The drive scene is gone: back to the menu, where the drive is reported once the menu is up.
    drive_end_ = frame;
    drive_pending_ = true;
    if (pilot_) engine().Destroy(pilot_.get());
    step_ = Step::Menu;
    // Restarts the wait, giving the menu the full step limit to open.
    step_frame_ = frame;
    return;
  }
  switch (step_) {
    case Step::Driving:
      if (frame - drive_start_ > kTourDriveFrameLimit) {
        platform::Log::Warning("Tour: {} has not arrived after {} frames: leaving it through Home",
                               RouteName(origin_, destination_), kTourDriveFrameLimit);
      } else if (drive && Stalled(*drive, frame)) {
        platform::Log::Warning("Tour: {} has come no nearer its destination for {} frames: leaving it through Home",
                               RouteName(origin_, destination_), kTourStallFrameLimit);
      } else {
        return;
      }
      step_ = Step::Leaving;
      step_frame_ = frame;
      return;
    case Step::Leaving:
      PressThenGo("TombolHome", Step::Confirming);
      return;
    case Step::Confirming:
      PressThenGo("KonfirmasiYa", Step::Left);  // "Leave" on the question; then the drive fades to the menu
      return;
    case Step::Left:
      // The normal way out of this step is the vanished controller handled above; only a drive
      // that stays ends up here.
      if (frame - step_frame_ > kTourStepFrameLimit) Stop("the drive did not end after 'Leave'");
      return;
    default:
      return;
  }
}

// Progress is measured along x towards the destination and must beat the best by more than 1. From
// city 5 to city 2 the sign flips: with a best of -500 (x = 500), x = 499.5 does not count but x =
// 498 does. Small moves still add up, since the best stays put until it is beaten. Without a
// player object the frames keep counting towards the stall.
bool RouteTour::Stalled(game::GameManager& drive, std::int64_t frame) {
  if (const platform::GameObject* player = drive.player.get()) {
    const float x = player->transform().position().x;
    const float progress = destination_ > origin_ ? x : -x;  // city N lies in tile N, tiles in order along x
    if (progress > best_progress_ + 1.0f) {
      best_progress_ = progress;
      progress_frame_ = frame;
    }
  }
  return frame - progress_frame_ > kTourStallFrameLimit;
}

void RouteTour::ReportDrive() {
  const bool arrived = pilot_record_ && pilot_record_->arrived;
  game::Keuangan::LoadCurrency();
  const double rss_mb = ResidentMegabytes().value_or(0.0);
  max_rss_mb_ = std::max(max_rss_mb_, rss_mb);
  // Fuel money is added back to the change in balance, so "paid" shows income alone: from 1000 to
  // 1400 with 50 spent on fuel gives 450.
  std::printf("tour drive=%ld round=%ld route=%s arrived=%d frames=%lld wage=%d paid=%d fuel=%d rescues=%zu rss_mb=%.1f max_rss_mb=%.1f\n",
              record->driven + 1, TourRound(record->driven), RouteName(origin_, destination_).c_str(), arrived ? 1 : 0,
              static_cast<long long>(drive_end_ - drive_start_), pilot_record_ ? pilot_record_->wage : 0,
              game::Keuangan::currency - currency_start_ + (pilot_record_ ? pilot_record_->fuel.spent : 0),
              pilot_record_ ? pilot_record_->fuel.spent : 0, pilot_record_ ? pilot_record_->rescues.size() : 0, rss_mb,
              max_rss_mb_);
  std::fflush(stdout);
  ++record->driven;
  if (!arrived) ++record->failures;
  drive_pending_ = false;
  pilot_record_.reset();
}

void RouteTour::Stop(const std::string& why) {
  platform::Log::Error("Tour: stopped after {} drives: {}", record->driven, why);
  // The drive under way, if any, counts as one that did not arrive.
  if (step_ != Step::Menu || drive_pending_) {
    // A pending drive already has its end frame, from when its scene went away.
    if (!drive_pending_) drive_end_ = engine().time().frameCount;
    ReportDrive();
  }
  record->stopped = why;
  record->done = true;
  engine().RequestQuit();
}

void RouteTour::SampleMemory() {
  if (const std::optional<double> mb = ResidentMegabytes()) max_rss_mb_ = std::max(max_rss_mb_, *mb);
}

// Call this before the frame loop starts, since it may change options.frames. The returned record
// is the component's own and fills in as the run goes on; null means no tour was asked for.
std::shared_ptr<const TourRecord> StartRouteTour(platform::Engine& engine, Options& options) {
  if (options.tour <= 0) return nullptr;
  platform::GameObject* holder = engine.CreateGameObject("RouteTour");
  engine.DontDestroyOnLoad(holder);
  auto* tour = holder->AddComponent<RouteTour>();
  tour->record->requested = options.tour;
  // The tour ends the run after its last drive; --frames, if given, still bounds it.
  if (!options.frames) options.frames = std::numeric_limits<long>::max();
  return tour->record;
}

// Checks from the most specific cause down: a stop with its reason, then drives that did not
// arrive, then a run cut short. With 5 drives requested and --frames ending the run after 3
// arrivals, the last case answers "3 of 5".
std::optional<std::string> TourFailure(const TourRecord* tour) {
  if (!tour) return std::nullopt;
  if (!tour->stopped.empty()) {
    return fmt::format("the tour stopped after {} of {} drives ({} did not arrive): {}", tour->driven, tour->requested,
                       tour->failures, tour->stopped);
  }
  if (tour->failures > 0) return fmt::format("the tour: {} of {} drives did not arrive", tour->failures, tour->driven);
  if (tour->driven < tour->requested) {
    return fmt::format("the tour: the run ended after {} of {} drives", tour->driven, tour->requested);
  }
  return std::nullopt;
}

}  // namespace app
