#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/options.hpp"
#include "app/run_record.hpp"
#include "platform/engine/engine.hpp"

union SDL_Event;

namespace app {

/// What the frame loops take from outside the game, frame by frame: the game time a frame covers,
/// the input events handed to the input system, the drawing surface's size, and the frames on
/// which scene loads finish. With --record it notes them (and writes them at the end of the run);
/// with --replay it supplies the recorded ones instead; otherwise it passes the live ones through.
class RunTape {
 public:
  /// For a recording, the profile as the run finds it now is noted as its start.
  explicit RunTape(const Options& options);

  /// Notes (recording) or forces (replay) the frames on which the engine's scene loads finish.
  void Attach(platform::Engine& engine);

  /// Whether the run is a replay: its input comes from the record, not from the devices.
  bool replaying() const { return replay_ != nullptr; }

  /// The game time frame `frame` (1 = the first) covers: the recorded one in a replay, else `live`.
  float FrameSeconds(std::int64_t frame, float live);
  /// In a replay, hands frame `frame`'s recorded events to `event` and its surface sizes to
  /// `resize`, in their order; otherwise nothing.
  void Play(std::int64_t frame, const std::function<void(const SDL_Event&)>& event,
            const std::function<void(int, int)>& resize);
  /// Notes an event that frame `frame` hands to the input system (kinds it ignores are left out).
  void Note(std::int64_t frame, const SDL_Event& event);
  /// Notes the drawing surface's new size, taken at the start of frame `frame`.
  void NoteSize(std::int64_t frame, int width, int height);

  /// At the end of the run: writes the record file (recording), or says in the log whether the
  /// replay ended as the recorded run did. False when a record could not be written.
  bool Finish(std::int64_t frames, std::uint64_t stateHash);

 private:
  std::shared_ptr<const RunRecord> replay_;
  std::size_t next_seconds_ = 0;
  std::size_t next_event_ = 0;
  std::filesystem::path file_;
  std::unique_ptr<RunRecord> recording_;
};

/// The profile a replay begins on: the recorded run's, in memory (nothing of it is saved).
void InstallRecordedProfile(const RunRecord& record);

}  // namespace app
