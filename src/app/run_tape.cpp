/*
 * Records what a run takes from outside and feeds it back in a later run. Recorded() flattens an
 * SDL event into a kind and a list of integers, and Rebuilt() turns that list back into an event,
 * so the two must agree on the order of the values. A replay reads a shared record, a recording
 * fills its own RunRecord that Finish() saves, and otherwise live values pass through. The replay
 * cursors only move forward, so frames must be asked for in ascending order.
 */
#include "app/run_tape.hpp"

#include <SDL.h>

#include <bit>
#include <deque>

#include "app/ads_start.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/memory_profile_backend.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/prefs/profile_store.hpp"

namespace app {
namespace {

// Floats are stored by bit pattern, so they come back exactly. Going through uint32 keeps the
// upper half zero even for negative floats: 1.0f becomes 0x3f800000, which is 1065353216.
std::int64_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }
float FromBits(std::int64_t bits) { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }

// The fields of an event that the input system reads, or nothing for a kind it ignores.
std::optional<RecordedEvent> Recorded(std::int64_t frame, const SDL_Event& e) {
  // Rebuilt() reads these values by index, so a change to the order or number of values in a case
  // needs the same change there.
  RecordedEvent r{frame, "", {}};
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      r.kind = "key";
      r.values = {e.type == SDL_KEYDOWN, e.key.keysym.sym, e.key.repeat};
      break;
    case SDL_MOUSEMOTION:
      r.kind = "motion";
      r.values = {e.motion.which, e.motion.x, e.motion.y};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      r.kind = "button";
      r.values = {e.type == SDL_MOUSEBUTTONDOWN, e.button.which, e.button.button, e.button.x, e.button.y};
      break;
    case SDL_MOUSEWHEEL:
      r.kind = "wheel";
      r.values = {e.wheel.which, e.wheel.x, e.wheel.y, e.wheel.direction};
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      r.kind = "finger";
      // The phase is 0 for down, 1 for motion and 2 for up. The coordinates are floats, so they go
      // in as bits rather than being cut to whole numbers.
      r.values = {e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2, e.tfinger.touchId, e.tfinger.fingerId,
                  Bits(e.tfinger.x), Bits(e.tfinger.y)};
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      r.kind = e.type == SDL_CONTROLLERDEVICEADDED ? "padadd" : "padremove";
      r.values = {e.cdevice.which};
      break;
    case SDL_CONTROLLERAXISMOTION:
      r.kind = "padaxis";
      r.values = {e.caxis.which, e.caxis.axis, e.caxis.value};
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      r.kind = "padbutton";
      r.values = {e.type == SDL_CONTROLLERBUTTONDOWN, e.cbutton.which, e.cbutton.button};
      break;
    case SDL_SENSORUPDATE:
      r.kind = "sensor";
      r.values = {e.sensor.which, Bits(e.sensor.data[0]), Bits(e.sensor.data[1]), Bits(e.sensor.data[2])};
      break;
    case SDL_WINDOWEVENT:
      // The input system reads only the new size of a window.
      if (e.window.event != SDL_WINDOWEVENT_RESIZED && e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return std::nullopt;
      r.kind = "window";
      r.values = {e.window.event, e.window.data1, e.window.data2};
      break;
    default: return std::nullopt;
  }
  return r;
}

// The event again, from its recorded fields.
SDL_Event Rebuilt(const RecordedEvent& r) {
  // Zeroed first, so fields that are not recorded, such as timestamps and key modifiers, read as
  // 0. A kind that matches no branch comes back with type 0.
  SDL_Event e{};
  const auto& v = r.values;
  if (r.kind == "key") {
    e.type = v[0] ? SDL_KEYDOWN : SDL_KEYUP;
    // The pressed state is not recorded; it follows from the down flag in the first value.
    e.key.state = v[0] ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = static_cast<SDL_Keycode>(v[1]);
    e.key.repeat = static_cast<Uint8>(v[2]);
  } else if (r.kind == "motion") {
    e.type = SDL_MOUSEMOTION;
    e.motion.which = static_cast<Uint32>(v[0]);
    e.motion.x = static_cast<Sint32>(v[1]);
    e.motion.y = static_cast<Sint32>(v[2]);
  } else if (r.kind == "button") {
    e.type = v[0] ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.state = v[0] ? SDL_PRESSED : SDL_RELEASED;
    e.button.which = static_cast<Uint32>(v[1]);
    e.button.button = static_cast<Uint8>(v[2]);
    e.button.x = static_cast<Sint32>(v[3]);
    e.button.y = static_cast<Sint32>(v[4]);
  } else if (r.kind == "wheel") {
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = static_cast<Uint32>(v[0]);
    e.wheel.x = static_cast<Sint32>(v[1]);
    e.wheel.y = static_cast<Sint32>(v[2]);
    e.wheel.direction = static_cast<Uint32>(v[3]);
  } else if (r.kind == "finger") {
    e.type = v[0] == 0 ? SDL_FINGERDOWN : v[0] == 1 ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.touchId = v[1];
    e.tfinger.fingerId = v[2];
    e.tfinger.x = FromBits(v[3]);
    e.tfinger.y = FromBits(v[4]);
  } else if (r.kind == "padadd" || r.kind == "padremove") {
    e.type = r.kind == "padadd" ? SDL_CONTROLLERDEVICEADDED : SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = static_cast<Sint32>(v[0]);
  } else if (r.kind == "padaxis") {
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = static_cast<SDL_JoystickID>(v[0]);
    e.caxis.axis = static_cast<Uint8>(v[1]);
    e.caxis.value = static_cast<Sint16>(v[2]);
  } else if (r.kind == "padbutton") {
    e.type = v[0] ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = static_cast<SDL_JoystickID>(v[1]);
    e.cbutton.button = static_cast<Uint8>(v[2]);
  } else if (r.kind == "sensor") {
    e.type = SDL_SENSORUPDATE;
    e.sensor.which = static_cast<Sint32>(v[0]);
    // Value 0 is the sensor's id, so axis i sits at index i + 1.
    for (int i = 0; i < 3; ++i) e.sensor.data[i] = FromBits(v[static_cast<std::size_t>(i) + 1]);
  } else if (r.kind == "window") {
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(v[0]);
    e.window.data1 = static_cast<Sint32>(v[1]);
    e.window.data2 = static_cast<Sint32>(v[2]);
  }
  return e;
}

}  // namespace

// An empty record path means no recording: recording_ stays null, and the other methods test that
// pointer. For a recording, the options that shape the run are copied now, so later changes to
// them do not reach the record.
RunTape::RunTape(const Options& options) : replay_(options.replay), file_(options.record) {
  if (file_.empty()) return;
  recording_ = std::make_unique<RunRecord>();
  RunRecord& r = *recording_;
  r.scene = options.scene;
  r.drive = options.drive;
  r.autopilot = options.autopilot;
  r.ferry = options.ferry;
  r.camera = options.camera;
  r.traffic = options.traffic;
  r.startTime = options.startTime;
  r.menuScreen = options.menuScreen;
  r.dev = options.dev;
  r.adsOffline = options.adsOffline;
  // Stores the result of AdsInstant() rather than a single option, so the record holds what was
  // decided for this run.
  r.adsInstant = AdsInstant(options);
  r.width = options.width;
  r.height = options.height;
  r.safeInsets = options.safeInsets;
  if (options.script) r.script = options.scriptText;
  r.profile = platform::PlayerPrefs::Current().Entries();
}

// A replay gives the scenes its own copy of the recorded completions. For a recording, the
// listener holds a plain pointer to the record and a reference to the engine, so both must outlive
// the scene loads that call it.
void RunTape::Attach(platform::Engine& engine) {
  if (replay_) {
    engine.scenes().ForceCompletions(std::deque<platform::LoadCompletion>(replay_->loads.begin(), replay_->loads.end()));
  } else if (recording_) {
    RunRecord* record = recording_.get();
    engine.scenes().AddLoadedListener([record, &engine](platform::Scene& scene) {
      record->loads.push_back({engine.time().frameCount, scene.name()});
    });
  }
}

// Times are stored only where they change. Frames 1, 2 and 3 with 0.016, 0.016 and 0.033 give the
// entries (1, 0.016) and (3, 0.033), and a replay asking for frame 2 gets 0.016. Where several
// entries carry the same frame, the last one wins.
float RunTape::FrameSeconds(std::int64_t frame, float live) {
  if (replay_) {
    const auto& seconds = replay_->frameSeconds;
    while (next_seconds_ + 1 < seconds.size() && seconds[next_seconds_ + 1].first <= frame) ++next_seconds_;
    // Past the last entry its time goes on being used; only a record without times falls back to
    // the live one.
    return seconds.empty() ? live : seconds[next_seconds_].second;
  }
  if (recording_) {
    auto& seconds = recording_->frameSeconds;
    // Compares bits rather than values, so 0 and -0 count as different and a replay gets back
    // exactly the float that was used.
    if (seconds.empty() || std::bit_cast<std::uint32_t>(seconds.back().second) != std::bit_cast<std::uint32_t>(live)) {
      seconds.emplace_back(frame, live);
    }
  }
  return live;
}

// Takes events up to and including this frame, so one recorded for a frame that was never asked
// for arrives late instead of being lost.
void RunTape::Play(std::int64_t frame, const std::function<void(const SDL_Event&)>& event,
                   const std::function<void(int, int)>& resize) {
  if (!replay_) return;
  const auto& events = replay_->events;
  while (next_event_ < events.size() && events[next_event_].frame <= frame) {
    const RecordedEvent& recorded = events[next_event_++];
    // Sizes share the list with the input events, which keeps their order relative to each other.
    // They come from NoteSize(), and Rebuilt() has no branch for them.
    if (recorded.kind == "size") resize(static_cast<int>(recorded.values[0]), static_cast<int>(recorded.values[1]));
    else event(Rebuilt(recorded));
  }
}

void RunTape::Note(std::int64_t frame, const SDL_Event& event) {
  if (!recording_) return;
  if (std::optional<RecordedEvent> recorded = Recorded(frame, event)) recording_->events.push_back(std::move(*recorded));
}

void RunTape::NoteSize(std::int64_t frame, int width, int height) {
  if (recording_) recording_->events.push_back({frame, "size", {width, height}});
}

// A replay that ends differently only logs a warning and still returns true, since false is kept
// for a record that could not be saved. The frame count and hash go into the record before it is
// written.
bool RunTape::Finish(std::int64_t frames, std::uint64_t stateHash) {
  if (replay_) {
    if (frames == replay_->frames && stateHash == replay_->stateHash) {
      platform::Log::Info("Replay: ended after {} frames in the recorded state {:016x}", frames, stateHash);
    } else {
      platform::Log::Warning("Replay: ended after {} frames in state {:016x}; the recorded run ended after {} in {:016x}",
                             frames, stateHash, replay_->frames, replay_->stateHash);
    }
    return true;
  }
  if (!recording_) return true;
  recording_->frames = frames;
  recording_->stateHash = stateHash;
  return SaveRunRecord(file_, *recording_);
}

// The backend is filled before the store takes ownership of it, and the new store then replaces
// the current preferences. It must run before anything reads the profile that the replay should
// begin on.
void InstallRecordedProfile(const RunRecord& record) {
  auto backend = std::make_unique<platform::MemoryProfileBackend>();
  for (const auto& [key, value] : record.profile) backend->Put(key, value);
  platform::PlayerPrefs::Install(std::make_unique<platform::ProfileStore>(std::move(backend)));
}

}  // namespace app
