#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/routine.hpp"

namespace platform {

class Behaviour;
class Scene;

/// The clock values a routine step needs.
struct RoutineClock {
  std::int64_t frame = 0;
  double time = 0.0;
  double unscaledTime = 0.0;
};

/// Owns every started routine and resumes each one when what it waits for has
/// happened. Routines live in slots that are reused with a new generation.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Starts a routine and runs its first step at once. `owner` may be null (an
  /// ownerless routine, such as a scene builder); `scene` is where objects created
  /// by the routine go while it runs (null: the usual target).
  RoutineHandle Start(Routine routine, Behaviour* owner, const RoutineClock& clock, Scene* scene = nullptr);
  /// Stops a routine (and the child it waits for). Stopping a finished one does nothing.
  void Stop(RoutineHandle handle);
  /// Whether the routine has not finished yet.
  bool IsRunning(RoutineHandle handle) const;

  /// Resumes routines waiting for the next frame, for time or for a condition.
  void StepFrame(const RoutineClock& clock);
  /// Resumes routines waiting for the end of the frame.
  void StepEndOfFrame(const RoutineClock& clock);

  /// Number of routines alive.
  std::size_t size() const { return live_; }

  /// The scene that objects go to while a routine with one runs, or nullptr.
  Scene* currentScene() const { return current_scene_; }

 private:
  // What every frame looks at, kept apart and small so a pass walks little memory.
  struct Hot {
    RoutineCoroutine handle;
    std::int64_t frame = 0;  // frame in which it last suspended
    WaitKind kind = WaitKind::None;
    bool stepping = false;  // inside its own step (or its child's first step)
    bool stopped = false;
    bool builds_scene = false;  // has a scene to create objects in while it runs
  };
  struct Cold {
    Behaviour* owner = nullptr;
    Scene* scene = nullptr;
    std::uint64_t tick = 0;  // phase counter when it last suspended
    double deadline = 0.0;
    std::uint32_t generation = 1;
    std::uint32_t parent = 0;  // slot of the routine waiting for this one
    std::uint32_t child = 0;   // slot of the routine this one waits for
  };

  std::uint32_t Allocate(RoutineCoroutine handle, Behaviour* owner, Scene* scene);
  void Resume(std::uint32_t slot, const RoutineClock& clock);
  void AfterStep(std::uint32_t slot, const RoutineClock& clock);
  void Suspended(std::uint32_t slot, const RoutineClock& clock);
  void Finish(std::uint32_t slot, const RoutineClock& clock);
  void StopSlot(std::uint32_t slot);
  void Free(std::uint32_t slot);
  bool Ready(std::uint32_t slot, const RoutineClock& clock, std::uint64_t phase);
  bool Stepping(std::uint32_t slot) const { return hot_[slot].stepping || slot == fast_slot_; }

  std::vector<Hot> hot_;
  std::vector<Cold> cold_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
  std::uint64_t tick_ = 0;
  Scene* current_scene_ = nullptr;
  std::uint32_t fast_slot_ = 0;
  std::size_t end_of_frame_waiters_ = 0;  // lets the end-of-frame pass skip when nobody waits  // the routine stepped by StepFrame's fast path, if any
};

}  // namespace platform
