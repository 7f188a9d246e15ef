#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/options.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"

namespace game {
class Autopilot;
struct AutopilotRecord;
class GameManager;
class MenuManager;
}  // namespace game

namespace app {

/// Frames one drive of a tour may take, arrival panel included, before it is left through Home:
/// half an hour of game time, more than twice the longest route.
inline constexpr std::int64_t kTourDriveFrameLimit = 30L * 60 * 60;

/// Frames a drive of a tour may go without coming a metre nearer its destination before it is
/// left through Home: two minutes of game time (turning round in the street takes well under one).
inline constexpr std::int64_t kTourStallFrameLimit = 2L * 60 * 60;

/// Frames a tour waits for a button of the menu or of the Home question to answer.
inline constexpr std::int64_t kTourStepFrameLimit = 600;

/// How a tour went, for the end of the run.
struct TourRecord {
  /// Drives asked for, and drives over so far (each reported on a line of its own).
  long requested = 0;
  long driven = 0;
  /// Drives that did not reach the arrival pay.
  long failures = 0;
  /// Why the tour stopped before its last drive (a button that never answered); empty otherwise.
  std::string stopped;
  bool done = false;
};

/// --tour N: drives N routes in turn in one run (TourRoute's order), each as a player would:
/// Play on the showroom, the origin and the destination on the route map, an autopilot to the
/// arrival panel's button and back to the menu. A drive that has not arrived within
/// kTourDriveFrameLimit, or that stalls for kTourStallFrameLimit, is left through Home and its question. After each drive a line on
/// stdout: "tour drive=N round=R route=ORIGIN-DEST arrived=1|0 frames=F wage=W paid=P fuel=S
/// rescues=K rss_mb=M max_rss_mb=X" (P: what the drive added to the balance besides the fuel
/// bought on the way, S) (resident memory back in the menu, and the most sampled
/// during the drive). The run ends after the last drive.
class RouteTour : public platform::Behaviour {
 public:
  std::shared_ptr<TourRecord> record = std::make_shared<TourRecord>();

  RouteTour() { runWhilePaused = true; }  // the watch on a drive goes on while a panel holds it still
  void Update() override;

 private:
  enum class Step { Menu, Play, Origin, Destination, Driving, Leaving, Confirming, Left };

  void InMenu(game::MenuManager& menu);
  void BeginDrive();
  /// Presses `name` and goes on to `next`; after kTourStepFrameLimit frames without an answer, stops the tour.
  void PressThenGo(const std::string& name, Step next);
  void WatchDrive(game::GameManager* drive);
  /// Whether the drive has gone kTourStallFrameLimit frames without coming a metre nearer its destination.
  bool Stalled(game::GameManager& drive, std::int64_t frame);
  void ReportDrive();
  void Stop(const std::string& why);
  void SampleMemory();

  Step step_ = Step::Menu;
  platform::Ref<game::MenuManager> menu_;   // the menu whose first frame has passed
  platform::Ref<game::MenuManager> seen_;   // the menu seen started, waiting for its first frame to pass
  platform::Ref<platform::GameObject> pilot_;
  std::shared_ptr<game::AutopilotRecord> pilot_record_;
  std::int64_t step_frame_ = 0;
  std::int64_t drive_start_ = 0;
  std::int64_t drive_end_ = 0;
  bool drive_seen_ = false;
  bool drive_pending_ = false;  // a drive is over and waits for the menu to report it
  int origin_ = 0;
  int destination_ = 0;
  int currency_start_ = 0;
  double max_rss_mb_ = 0.0;
  float best_progress_ = 0.0f;        // metres along x towards the destination, the most so far
  std::int64_t progress_frame_ = 0;   // when it last grew by a metre
};

/// With --tour: puts the tour on an object that outlives scene loads. Returns its record (empty
/// without --tour).
std::shared_ptr<const TourRecord> StartRouteTour(platform::Engine& engine, Options& options);

/// Why a tour did not drive all its routes to the pay, in one line; nothing when it did or there was no tour.
std::optional<std::string> TourFailure(const TourRecord* tour);

}  // namespace app
