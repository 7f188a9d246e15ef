#include "platform/engine/routine_scheduler.hpp"

#include "platform/engine/behaviour.hpp"

namespace platform {

RoutineScheduler::RoutineScheduler() : entries_(1) {}

RoutineScheduler::~RoutineScheduler() {
  for (std::uint32_t slot = 1; slot < entries_.size(); ++slot) {
    if (entries_[slot].handle) entries_[slot].handle.destroy();
  }
}

std::uint32_t RoutineScheduler::Allocate() {
  ++live_;
  if (!free_.empty()) {
    const std::uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
  }
  entries_.emplace_back();
  return static_cast<std::uint32_t>(entries_.size() - 1);
}

void RoutineScheduler::Free(std::uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.handle) e.handle.destroy();
  const std::uint32_t generation = e.generation + 1;
  e = Entry{};
  e.generation = generation;
  free_.push_back(slot);
  --live_;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner, const RoutineClock& clock, Scene* scene) {
  RoutineCoroutine handle = routine.Release();
  if (!handle) return {};
  const std::uint32_t slot = Allocate();
  Entry& e = entries_[slot];
  e.handle = handle;
  e.owner = owner;
  e.scene = scene;
  const RoutineHandle result{slot, e.generation};
  if (owner) owner->routines_.push_back(result);
  Resume(slot, clock);
  return result;
}

void RoutineScheduler::Resume(std::uint32_t slot, const RoutineClock& clock) {
  // A routine may start, stop or finish other routines while it runs, and the
  // entry vector may grow: always index it afresh after resuming.
  entries_[slot].stepping = true;
  for (;;) {
    RoutineCoroutine handle = entries_[slot].handle;
    Scene* const previous_scene = current_scene_;
    if (entries_[slot].scene) current_scene_ = entries_[slot].scene;
    handle.resume();
    current_scene_ = previous_scene;
    if (!entries_[slot].stopped && !handle.done()) Suspended(slot, clock);
    if (entries_[slot].stopped || handle.done()) {
      entries_[slot].stepping = false;
      Finish(slot, clock);
      return;
    }
    // A child that ended in its first step leaves the parent ready: go on at once.
    if (entries_[slot].kind != WaitKind::None) break;
  }
  entries_[slot].stepping = false;
}

void RoutineScheduler::Suspended(std::uint32_t slot, const RoutineClock& clock) {
  RoutineWait& wait = entries_[slot].handle.promise().wait;
  Entry& e = entries_[slot];
  e.kind = wait.kind;
  e.frame = clock.frame;
  e.tick = tick_;
  if (wait.kind == WaitKind::Seconds) e.deadline = clock.time + wait.seconds;
  if (wait.kind == WaitKind::RealSeconds) e.deadline = clock.unscaledTime + wait.seconds;
  if (wait.kind != WaitKind::Child) return;

  Routine child(std::exchange(wait.child, {}));
  if (!child) {
    e.kind = WaitKind::None;
    return;
  }
  Behaviour* const owner = e.owner;
  Scene* const scene = e.scene;
  const std::uint32_t child_slot = Allocate();
  Entry& c = entries_[child_slot];
  c.handle = child.Release();
  c.owner = owner;
  c.scene = scene;
  c.parent = slot;
  entries_[slot].child = child_slot;
  if (owner) owner->routines_.push_back({child_slot, c.generation});
  Resume(child_slot, clock);
}

void RoutineScheduler::Finish(std::uint32_t slot, const RoutineClock& clock) {
  const Entry e = entries_[slot];
  if (e.owner) std::erase(e.owner->routines_, RoutineHandle{slot, e.generation});
  Free(slot);
  if (e.parent == 0) return;
  Entry& p = entries_[e.parent];
  p.child = 0;
  if (p.stopped || !p.handle) return;
  p.kind = WaitKind::None;
  // A parent still inside its own step picks this up in its Resume loop.
  if (!p.stepping) Resume(e.parent, clock);
}

void RoutineScheduler::StopSlot(std::uint32_t slot) {
  Entry& e = entries_[slot];
  if (!e.handle || e.stopped) return;
  e.stopped = true;
  if (e.child) StopSlot(e.child);
  if (entries_[slot].stepping) return;  // finished when its step returns
  const Entry copy = entries_[slot];
  if (copy.owner) std::erase(copy.owner->routines_, RoutineHandle{slot, copy.generation});
  if (copy.parent) {
    Entry& parent = entries_[copy.parent];
    parent.child = 0;
    if (!parent.stopped) parent.kind = WaitKind::None;  // it goes on at the next routine step
  }
  Free(slot);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  StopSlot(handle.slot);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.slot == 0 || handle.slot >= entries_.size()) return false;
  const Entry& e = entries_[handle.slot];
  return e.generation == handle.generation && e.handle && !e.stopped;
}

void RoutineScheduler::StepFrame(const RoutineClock& clock) {
  const std::uint64_t phase = ++tick_;
  const std::size_t count = entries_.size();
  for (std::uint32_t slot = 1; slot < count; ++slot) {
    Entry& e = entries_[slot];
    if (!e.handle || e.stepping || e.stopped || e.tick >= phase) continue;
    bool ready = false;
    switch (e.kind) {
      case WaitKind::NextFrame: ready = e.frame < clock.frame; break;
      case WaitKind::Seconds: ready = e.frame < clock.frame && clock.time >= e.deadline; break;
      case WaitKind::RealSeconds: ready = e.frame < clock.frame && clock.unscaledTime >= e.deadline; break;
      case WaitKind::Until: {
        auto& predicate = e.handle.promise().wait.predicate;
        ready = !predicate || predicate();
        break;
      }
      case WaitKind::None: ready = true; break;
      case WaitKind::EndOfFrame:
      case WaitKind::Child: break;
    }
    if (ready) Resume(slot, clock);
  }
}

void RoutineScheduler::StepEndOfFrame(const RoutineClock& clock) {
  const std::uint64_t phase = ++tick_;
  const std::size_t count = entries_.size();
  for (std::uint32_t slot = 1; slot < count; ++slot) {
    Entry& e = entries_[slot];
    if (!e.handle || e.stepping || e.stopped || e.tick >= phase) continue;
    if (e.kind == WaitKind::EndOfFrame) Resume(slot, clock);
  }
}

}  // namespace platform
