#include "platform/engine/routine_scheduler.hpp"

#include "platform/engine/behaviour.hpp"

namespace platform {

RoutineScheduler::RoutineScheduler() : hot_(1), cold_(1) {}

RoutineScheduler::~RoutineScheduler() {
  for (const Hot& h : hot_) {
    if (h.handle) h.handle.destroy();
  }
}

std::uint32_t RoutineScheduler::Allocate(RoutineCoroutine handle, Behaviour* owner, Scene* scene) {
  ++live_;
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(hot_.size());
    hot_.emplace_back();
    cold_.emplace_back();
  }
  hot_[slot].handle = handle;
  cold_[slot].owner = owner;
  cold_[slot].scene = scene;
  hot_[slot].builds_scene = scene != nullptr;
  if (owner) owner->routines_.push_back({slot, cold_[slot].generation});
  return slot;
}

void RoutineScheduler::Free(std::uint32_t slot) {
  if (hot_[slot].kind == WaitKind::EndOfFrame) --end_of_frame_waiters_;
  if (hot_[slot].handle) hot_[slot].handle.destroy();
  const std::uint32_t generation = cold_[slot].generation + 1;
  hot_[slot] = Hot{};
  cold_[slot] = Cold{};
  cold_[slot].generation = generation;
  free_.push_back(slot);
  --live_;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner, const RoutineClock& clock, Scene* scene) {
  RoutineCoroutine handle = routine.Release();
  if (!handle) return {};
  const std::uint32_t slot = Allocate(handle, owner, scene);
  const RoutineHandle result{slot, cold_[slot].generation};
  Resume(slot, clock);
  return result;
}

void RoutineScheduler::Resume(std::uint32_t slot, const RoutineClock& clock) {
  // A routine may start, stop or finish other routines while it runs, and the
  // vectors may grow: always index them afresh after resuming.
  hot_[slot].stepping = true;
  Scene* const previous_scene = current_scene_;
  if (cold_[slot].scene) current_scene_ = cold_[slot].scene;
  hot_[slot].handle.resume();
  current_scene_ = previous_scene;
  AfterStep(slot, clock);
}

void RoutineScheduler::AfterStep(std::uint32_t slot, const RoutineClock& clock) {
  // Still marked as stepping: a stop from inside the step (or from the child
  // started below) only flags it, and it is finished here.
  for (;;) {
    const RoutineCoroutine handle = hot_[slot].handle;
    if (!hot_[slot].stopped && !handle.done()) Suspended(slot, clock);
    if (hot_[slot].stopped || handle.done()) {
      hot_[slot].stepping = false;
      Finish(slot, clock);
      return;
    }
    if (hot_[slot].kind != WaitKind::None) break;
    // A child that ended in its first step leaves the parent ready: go on at once.
    Scene* const previous_scene = current_scene_;
    if (cold_[slot].scene) current_scene_ = cold_[slot].scene;
    handle.resume();
    current_scene_ = previous_scene;
  }
  hot_[slot].stepping = false;
}

void RoutineScheduler::Suspended(std::uint32_t slot, const RoutineClock& clock) {
  RoutinePromise& promise = hot_[slot].handle.promise();
  hot_[slot].kind = promise.kind;
  if (promise.kind == WaitKind::EndOfFrame) ++end_of_frame_waiters_;
  hot_[slot].frame = clock.frame;
  cold_[slot].tick = tick_;
  if (promise.kind == WaitKind::Seconds) cold_[slot].deadline = clock.time + promise.seconds;
  if (promise.kind == WaitKind::RealSeconds) cold_[slot].deadline = clock.unscaledTime + promise.seconds;
  if (promise.kind != WaitKind::Child) return;

  RoutineCoroutine child = std::exchange(promise.child, {});
  if (!child) {
    hot_[slot].kind = WaitKind::None;
    return;
  }
  const std::uint32_t child_slot = Allocate(child, cold_[slot].owner, cold_[slot].scene);
  cold_[child_slot].parent = slot;
  cold_[slot].child = child_slot;
  Resume(child_slot, clock);
}

void RoutineScheduler::Finish(std::uint32_t slot, const RoutineClock& clock) {
  const Cold done = cold_[slot];
  if (done.owner) std::erase(done.owner->routines_, RoutineHandle{slot, done.generation});
  Free(slot);
  if (done.parent == 0) return;
  Hot& parent = hot_[done.parent];
  cold_[done.parent].child = 0;
  if (parent.stopped || !parent.handle) return;
  parent.kind = WaitKind::None;
  // A parent still inside its own step picks this up in its AfterStep loop.
  if (!Stepping(done.parent)) Resume(done.parent, clock);
}

void RoutineScheduler::StopSlot(std::uint32_t slot) {
  if (!hot_[slot].handle || hot_[slot].stopped) return;
  hot_[slot].stopped = true;
  if (cold_[slot].child) StopSlot(cold_[slot].child);
  if (Stepping(slot)) return;  // finished when its step returns
  const Cold stopped = cold_[slot];
  if (stopped.owner) std::erase(stopped.owner->routines_, RoutineHandle{slot, stopped.generation});
  if (stopped.parent) {
    cold_[stopped.parent].child = 0;
    // The parent goes on at the next routine step.
    if (!hot_[stopped.parent].stopped) hot_[stopped.parent].kind = WaitKind::None;
  }
  Free(slot);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  StopSlot(handle.slot);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.slot == 0 || handle.slot >= hot_.size()) return false;
  return cold_[handle.slot].generation == handle.generation && hot_[handle.slot].handle && !hot_[handle.slot].stopped;
}

bool RoutineScheduler::Ready(std::uint32_t slot, const RoutineClock& clock, std::uint64_t phase) {
  const Hot& h = hot_[slot];
  if (!h.handle || Stepping(slot) || h.stopped || cold_[slot].tick >= phase) return false;
  switch (h.kind) {
    case WaitKind::NextFrame: return h.frame < clock.frame;
    case WaitKind::Seconds: return h.frame < clock.frame && clock.time >= cold_[slot].deadline;
    case WaitKind::RealSeconds: return h.frame < clock.frame && clock.unscaledTime >= cold_[slot].deadline;
    case WaitKind::Until: {
      const auto& predicate = h.handle.promise().predicate;
      return !predicate || !*predicate || (*predicate)();
    }
    case WaitKind::None: return true;
    case WaitKind::EndOfFrame:
    case WaitKind::Child: return false;
  }
  return false;
}

void RoutineScheduler::StepFrame(const RoutineClock& clock) {
  const std::uint64_t phase = ++tick_;
  const std::size_t count = hot_.size();
  for (std::uint32_t slot = 1; slot < count; ++slot) {
    Hot& h = hot_[slot];
    if (h.kind == WaitKind::NextFrame && !(h.stepping | h.stopped | h.builds_scene) && h.frame < clock.frame) [[likely]] {
      // The common case, kept lean: a routine that waits a frame and waits a frame again.
      const RoutineCoroutine handle = h.handle;
      fast_slot_ = slot;  // stands for its stepping flag, saving two stores per routine
      handle.resume();
      fast_slot_ = 0;
      Hot& after = hot_[slot];
      if (!after.stopped && !handle.done() && handle.promise().kind == WaitKind::NextFrame) [[likely]] {
        // The frame alone orders a wait for the next frame; the phase tick is not needed.
        after.frame = clock.frame;
        continue;
      }
      after.stepping = true;
      AfterStep(slot, clock);
      continue;
    }
    if (Ready(slot, clock, phase)) Resume(slot, clock);
  }
}

void RoutineScheduler::StepEndOfFrame(const RoutineClock& clock) {
  const std::uint64_t phase = ++tick_;
  if (end_of_frame_waiters_ == 0) return;
  const std::size_t count = hot_.size();
  for (std::uint32_t slot = 1; slot < count; ++slot) {
    const Hot& h = hot_[slot];
    if (h.kind != WaitKind::EndOfFrame || !h.handle || Stepping(slot) || h.stopped || cold_[slot].tick >= phase) continue;
    hot_[slot].kind = WaitKind::None;
    --end_of_frame_waiters_;
    Resume(slot, clock);
  }
}

}  // namespace platform
