#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/scene_manager.hpp"
#include "platform/prefs/profile_backend.hpp"

namespace app {

/// One input event a frame consumed, as the frame loop handed it to the input system (or a
/// change of the window's size). `kind` names it; `values` hold its fields as whole numbers
/// (floats by their bits), as the record file writes them.
struct RecordedEvent {
  std::int64_t frame = 0;
  std::string kind;
  std::vector<std::int64_t> values;
};

/// What a run consumed, enough to run it again to the same end: how it was started, the profile
/// it began on, what each frame covered, the input events of each frame and the frames on which
/// scene loads finished. Written by --record, read by --replay.
struct RunRecord {
  /// The start of the run, as the command line gave it.
  std::string scene = "Menu";
  std::optional<std::pair<std::string, std::string>> drive;
  bool autopilot = false;
  /// The autopilot takes the ferry (--ferry).
  bool ferry = false;
  std::string camera;
  /// The traffic density the run set (--traffic), or empty.
  std::string traffic;
  /// The hour the drive's clock started at (--time HH:MM), or empty.
  std::string startTime;
  std::string menuScreen;
  bool dev = false;
  /// How the run's house ads served: offline, with zero-length countdowns.
  bool adsOffline = false;
  bool adsInstant = false;
  int width = 1280;
  int height = 720;
  /// --safe-insets of the run, pixels left, top, right, bottom.
  std::array<int, 4> safeInsets{};
  /// The text of the --script file, if any.
  std::optional<std::string> script;
  /// The profile as the run found it, in key order.
  std::vector<std::pair<std::string, platform::ProfileValue>> profile;
  /// Game time each frame covers from a frame on (1 = the first), until the next entry.
  std::vector<std::pair<std::int64_t, float>> frameSeconds;
  /// Input events in the order they came.
  std::vector<RecordedEvent> events;
  /// The frames on which scene loads finished, in order.
  std::vector<platform::LoadCompletion> loads;
  /// Frames the run took, and the state it ended in (StateHash()).
  std::int64_t frames = 0;
  std::uint64_t stateHash = 0;
};

/// Version of the record format this game writes and reads.
inline constexpr int kRunRecordVersion = 1;

/// The record as the text of a record file.
std::string FormatRunRecord(const RunRecord& record);

/// Why a record file is refused: the line (0: the file as a whole) and what is wrong with it.
struct RecordError {
  int line = 0;
  std::string what;
};

/// Reads the text of a record file; anything damaged, foreign, of another version or cut short
/// is refused with the reason.
std::variant<RunRecord, RecordError> ParseRunRecord(std::string_view text);

/// Reads a record file (at most 256 MB).
std::variant<RunRecord, RecordError> LoadRunRecord(const std::filesystem::path& file);

/// Writes a record file; false (logged) when it cannot be written.
bool SaveRunRecord(const std::filesystem::path& file, const RunRecord& record);

/// The fields an event kind carries, or nothing for a kind no record holds.
std::optional<std::size_t> RecordedEventFields(std::string_view kind);

}  // namespace app
